/*
 * Builds the node tree of the main canvas in code and wires the navigation host to it. Screen
 * content sits inside the safe area, while the input blocker hangs directly under the root. The
 * navigation component is added last, when the nodes it points to exist.
 */
#include "hud/GameCanvas.h"

#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainCanvas.h"
#include "hud/SafeAreaFitter.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/UIScreenFactory.h"

#include <utility>

namespace lumvale {

namespace {

// Above the sorting order of any stack the game builds.
constexpr int BlockerSortingOrder = 30000;

} // namespace

LumvaleNavigationScreen& BuildGameCanvas(std::vector<std::shared_ptr<const ScreenTemplate>> screenTemplates)
{
    auto& root = engine::GameObject::Create("MainCanvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<MainCanvas>();
    root.AddComponent<UIScreenFactory>().ScreenTemplates = std::move(screenTemplates);

    // Screens and the top bar stay clear of a notch and a home indicator.
    auto& safeArea = engine::GameObject::Create("SafeArea", &root.GetTransform());
    // Each node here gets its RectTransform before its transform is stored or given to a child.
    safeArea.AddComponent<engine::RectTransform>().Stretch();
    safeArea.AddComponent<SafeAreaFitter>();
    root.GetComponent<MainCanvas>()->safeArea = &safeArea.GetTransform();
    auto& content = engine::GameObject::Create("Content", &safeArea.GetTransform());
    content.AddComponent<engine::RectTransform>().Stretch();

    // Placed outside the safe area so that it also covers the strips beside a notch or home
    // indicator.
    auto& blocker = engine::GameObject::Create("UIBlocker", &root.GetTransform());
    blocker.AddComponent<engine::RectTransform>().Stretch();
    auto& blockerCanvas = blocker.AddComponent<engine::Canvas>();
    // Without the override the blocker would not use its own sorting order and could end up below
    // a screen.
    blockerCanvas.SetOverrideSorting(true);
    blockerCanvas.SetSortingOrder(BlockerSortingOrder);
    blocker.AddComponent<engine::GraphicRaycaster>();
    // Invisible, but gives the blocker's raycaster a graphic to hit.
    blocker.AddComponent<engine::Image>().color = engine::Color::Clear();
    // Starts inactive, so input reaches the screens until the blocker is switched on.
    blocker.SetActive(false);

    auto& navigation = root.AddComponent<LumvaleNavigationScreen>();
    navigation.Content = &content.GetTransform();
    navigation.UIBlocker = blocker;
    navigation.DisableHiddenScreens = true;
    navigation.UseSortingOverrides = true;
    navigation.HandleAndroidBackButton = true;
    return navigation;
}

} // namespace lumvale
