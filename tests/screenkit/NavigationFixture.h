/*
 * Builds a small scene in which tests navigate between screens and then compare what happened, in
 * order. Test screens write their hooks into one journal, and the fixture adds the host's pushed,
 * suspended and resumed events to the same list, so the order between hooks and events can be
 * checked too. The factory holds one template for each of three screen types. A test usually acts,
 * runs frames and then takes the journal, which leaves it empty for the next step.
 */
#pragma once

#include "support/LoopFixture.h"

#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/NavigationScreen.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/UIScreen.h"
#include "screenkit/UIScreenFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace screenkittest {

// What the test screens and the host's events did, in order.
inline std::vector<std::string>& Journal()
{
    // A static inside an inline function is one object for the whole program, so screens and
    // fixtures in different source files share this list.
    static std::vector<std::string> lines;
    return lines;
}

// A screen that writes its hooks into the journal under its name.
class TestScreen : public lumvale::UIScreen<lumvale::EmptyIntent> {
public:
    // The template sets the real name after adding the component; a hook that ran before that
    // would be noted under this default.
    std::string name = "screen";
    bool throwOnClose = false;

    void SetCloseResult(bool result) { closeTaskResult = result; }
    void OnClose() override
    {
        // Noted before the throw, so the journal shows the close even when it fails.
        Journal().push_back(name + ".close");
        if (throwOnClose)
            throw std::runtime_error("boom");
    }
    void OnResume() override
    {
        // The base runs first here, so the line stands for a finished resume.
        UIScreen::OnResume();
        Journal().push_back(name + ".resume");
    }
    void OnSuspend() override
    {
        UIScreen::OnSuspend();
        Journal().push_back(name + ".suspend");
    }
    void OnAndroidBackPressed() override
    {
        // Noted before the base handles the key, so whatever that sets off comes later in the
        // journal.
        Journal().push_back(name + ".back");
        UIScreen::OnAndroidBackPressed();
    }

protected:
    void OnScreenLoading() override { Journal().push_back(name + ".loading"); }
    void OnScreenLoaded() override { Journal().push_back(name + ".loaded"); }
};

// The number only makes each screen a type of its own, because templates are registered by type.
template <int N> class Numbered : public TestScreen { };
using ScreenA = Numbered<1>;
using ScreenB = Numbered<2>;
using ScreenC = Numbered<3>;
// Its template is never registered.
class Unlisted : public TestScreen { };

// A template of one test screen type; animated ones carry the screen animator.
template <class T>
std::shared_ptr<const lumvale::ScreenTemplate> TemplateOf(
    std::string name, bool animated = false, bool transparent = false)
{
    // Captures by copy, since the factory calls this after TemplateOf has returned. Each call
    // makes a new object and sets its name and transparency before handing it over.
    return lumvale::ScreenTemplate::Of<T>(name, [=](engine::Transform& parent) -> engine::GameObject& {
        auto& object = lumvale::CreateScreenObject(name, parent, animated);
        auto& screen = object.AddComponent<T>();
        screen.name = name;
        screen.Transparent = transparent;
        return object;
    });
}

// A scene with a canvas, the screen factory and a navigation host of type THost on it.
template <class THost = lumvale::NavigationScreen> class NavigationFixture : public testsupport::LoopFixture {
protected:
    engine::SceneManager scenes { loop };
    // Declared before ui, which takes it in its constructor; members are destroyed in reverse
    // order, so ui also goes first.
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 1080, 1920, 160 } };
    engine::Input input;
    engine::GameObject* root = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
    engine::GameObject* blocker = nullptr;
    lumvale::UIScreenFactory* factory = nullptr;
    THost* host = nullptr;

    NavigationFixture()
    {
        // The journal outlives a fixture, so lines from an earlier test are dropped before
        // anything here can write.
        Journal().clear();
        root = &engine::GameObject::Create("Root");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        raycaster = &root->AddComponent<engine::GraphicRaycaster>();
        factory = &root->AddComponent<lumvale::UIScreenFactory>();
        factory->ScreenTemplates = { TemplateOf<ScreenA>("A"), TemplateOf<ScreenB>("B"), TemplateOf<ScreenC>("C") };
        auto& content = engine::GameObject::Create("Content", &root->GetTransform());
        content.AddComponent<engine::RectTransform>().Stretch();
        blocker = &engine::GameObject::Create("Blocker", &root->GetTransform());
        blocker->SetActive(false);
        host = &root->AddComponent<THost>();
        host->Content = &content.GetTransform();
        host->UIBlocker = blocker;
        host->HandleAndroidBackButton = true;
        subscriptions.push_back(host->ScreenPushed.Subscribe([](auto* s) { Note("pushed", s); }));
        subscriptions.push_back(host->ScreenSuspended.Subscribe([](auto* s) { Note("suspended", s); }));
        subscriptions.push_back(host->ScreenResumed.Subscribe([](auto* s) { Note("resumed", s); }));
    }

    static void Note(const char* what, lumvale::UIScreenWithoutIntent* screen)
    {
        // A null screen or one of another type gives null here and is noted as "?" instead of
        // failing.
        auto* test = dynamic_cast<TestScreen*>(screen);
        Journal().push_back(std::string(what) + ":" + (test ? test->name : "?"));
    }

    std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    std::vector<std::string> StackNames() const
    {
        std::vector<std::string> names;
        // An entry whose screen no longer exists is listed as "<gone>", so it still shows its
        // place in the stack. A screen that is no TestScreen makes the cast throw.
        for (const auto& screen : host->Stack())
            names.push_back(screen ? dynamic_cast<TestScreen&>(*screen).name : "<gone>");
        return names;
    }

    // One frame with the back key down.
    void PressBack()
    {
        // The key is set before the frame so that the host sees it there; BeginFrame then ends the
        // press, and later frames do not count it again.
        input.PressBack();
        RunFrames(1);
        input.BeginFrame();
    }

    // The last member, so it is released first, while the scene objects it listens to are still
    // there.
    std::vector<engine::Subscription> subscriptions;
};

} // namespace screenkittest
