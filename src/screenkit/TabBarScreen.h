#pragma once

#include "platform/scene/GameObject.h"
#include "screenkit/UIScreen.h"
#include "screenkit/UIScreenFactory.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumvale {

// A screen that hosts child screens as tabs under its content node. Tabs do not join the
// navigation stack and raise no navigation events; only the selected tab is shown.
template <class TIntent> class TabBarScreen : public UIScreen<TIntent> {
public:
    // Designer setting.
    engine::Transform* content = nullptr;

    template <class TTab> TTab& PushTab(typename TTab::IntentType intent)
    {
        return PushTabWith<TTab>(std::move(intent));
    }
    template <class TTab> TTab& PushTab() { return PushTabWith<TTab>(std::nullopt); }

    // Shows the tab at the index and hides the others; an index outside the list hides them all.
    void SelectTab(std::size_t index)
    {
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i])
                tabs[i]->GetGameObject().SetActive(i == index);
    }

    const std::vector<engine::Handle<UIScreenWithoutIntent>>& Tabs() const { return tabs; }

protected:
    // Where a tab bar creates its tabs.
    virtual void SetupTabs() { }

    void OnScreenLoading() override
    {
        UIScreen<TIntent>::OnScreenLoading();
        SetupTabs();
    }

    std::vector<engine::Handle<UIScreenWithoutIntent>> tabs;

private:
    template <class TTab> TTab& PushTabWith(std::optional<typename TTab::IntentType> intent)
    {
        auto found = UIScreenFactory::GetScreenTemplate<TTab>();
        if (!found)
            throw std::runtime_error("no screen template for " + orvani::SimpleTypeName(typeid(TTab)));
        if (auto replacement = TTab::ScreenTemplateOverride(intent))
            found = replacement;
        auto& object = found->Instantiate(content ? *content : this->GetTransform());
        auto* tab = object.template GetComponent<TTab>();
        if (!tab) {
            engine::Destroy(object);
            throw std::logic_error("the screen template \"" + found->Name() + "\" made no tab of its type");
        }
        tab->Parent = this;
        tab->Navigation = this->Navigation;
        tabs.emplace_back(tab);
        if (tabs.size() > 1)
            object.SetActive(false);
        tab->SetIntent(std::move(intent));
        return *tab;
    }
};

} // namespace lumvale
