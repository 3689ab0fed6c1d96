#pragma once

#include "platform/scene/GameObject.h"
#include "screenkit/ScreenTemplate.h"
#include "services/core/SceneSingleton.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lumvale {

// The scene's screen templates, from which the navigation stack makes screens. A template is
// found by the type of its screen component only.
class UIScreenFactory : public orvani::SceneSingleton<UIScreenFactory> {
public:
    using TemplatePtr = std::shared_ptr<const ScreenTemplate>;

    std::vector<TemplatePtr> ScreenTemplates;
    // Per screen type the template found for it, or none; a miss is remembered too.
    std::unordered_map<std::type_index, TemplatePtr> CachedScreenTemplates;

    // The first template whose screen is a T (or derived from T); none, logged once per type, when
    // no template carries one.
    template <class T> static TemplatePtr GetScreenTemplate()
    {
        auto* factory = Instance();
        if (!factory) {
            LogMiss(orvani::SimpleTypeName(typeid(T)));
            return nullptr;
        }
        const std::type_index type(typeid(T));
        if (auto cached = factory->CachedScreenTemplates.find(type); cached != factory->CachedScreenTemplates.end())
            return cached->second;
        TemplatePtr found;
        for (const auto& candidate : factory->ScreenTemplates) {
            if (candidate && candidate->Carries<T>()) {
                found = candidate;
                break;
            }
        }
        factory->CachedScreenTemplates.emplace(type, found);
        if (!found)
            LogMiss(orvani::SimpleTypeName(typeid(T)));
        return found;
    }

    // Builds T's template under the parent and returns its screen; none when there is no template.
    template <class T> static T* InstantiateScreen(engine::Transform& parent)
    {
        const auto found = GetScreenTemplate<T>();
        if (!found)
            return nullptr;
        return found->Instantiate(parent).template GetComponent<T>();
    }

private:
    static void LogMiss(const std::string& typeName);
};

} // namespace lumvale
