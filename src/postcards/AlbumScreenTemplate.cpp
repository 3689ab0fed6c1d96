/*
 * Builds the album's object tree and fills the public fields that AlbumScreen works through.
 * Template wraps the builder, which lays out the header with its top tabs, one scroll view holding
 * all three pages, and an empty column for side tabs. The pages start without rows and the column
 * without tabs: AlbumScreen adds both at run time, the tabs from the templates listed here. Its
 * scroll arithmetic depends on the anchors, pivot and padding given to the content.
 */
#include "platform/anim/AnimationClip.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "postcards/AlbumScreen.h"
#include "postcards/AlbumViews.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

using albumviews::Box;
using albumviews::Text;

// Becomes the content's top padding, which AlbumScreen reads back: ScrollTo leaves this much room
// above a row, and FollowScroll uses twice the value, 80, as its lead.
constexpr float TopMargin = 40;
constexpr float SideColumnWidth = 170;
// Shared by the header, the top of the scroll view and the start of the side column, so changing
// it moves all three together.
constexpr float HeaderHeight = 300;

// A top tab: the shown look joins the page below it through its spacer, the other look stands
// apart over a dark line.
AlbumScreen::TopTab BuildTopTab(engine::Transform& row, AlbumScreen& screen, AlbumScreenState page,
    const std::string& name, const std::string& text, float x, void (AlbumScreen::*click)())
{
    auto& object = Box(row, name, { 320, 120 }, { x, 0 });
    // Fully transparent: it gives the button an area to press, while the visible looks are
    // separate children that SetPage switches.
    auto& hit = object.AddComponent<engine::Image>();
    hit.color = engine::Color::Clear();
    auto& button = object.AddComponent<OrvaniButton>();
    button.transition = engine::Selectable::Transition::None;
    // The member pointer is captured by value because the parameter is gone by the time of a
    // click; the screen is captured by reference and sits on the root above this tab.
    button.onClick.AddListener([&screen, click] { (screen.*click)(); });

    AlbumScreen::TopTab tab;
    tab.page = page;
    auto& selected = Box(object.GetTransform(), "Selected", { 320, 120 }, { 0, 0 }, Theme::Palette::Paper());
    Text(selected.GetTransform(), "Label", { 300, 100 }, { 0, 0 }, Theme::Type::Body, text)
        .SetStyle(engine::FontStyle::Bold);
    tab.selected = &selected;
    auto& unselected = Box(object.GetTransform(), "Unselected", { 300, 100 }, { 0, -10 }, Theme::Palette::AlbumTab());
    auto& dim = Text(unselected.GetTransform(), "Label", { 280, 90 }, { 0, 0 }, Theme::Type::Label, text);
    dim.color = Theme::Palette::OnAction();
    tab.unselected = &unselected;
    tab.selectedSpacer
        = &Box(object.GetTransform(), "SelectedSpacer", { 320, 20 }, { 0, -65 }, Theme::Palette::Paper());
    tab.unselectedSpacer
        = &Box(object.GetTransform(), "UnselectedSpacer", { 320, 8 }, { 0, -66 }, Theme::Palette::AlbumSeam());
    // The sticker page opens at its first category; the others start from the top.
    tab.resetScrollToTop = page != AlbumScreenState::Stickers;
    return tab;
}

// Makes an empty vertical page. It must stay free of fixed children: Populate takes a child count
// of 0 to mean the first section, and would otherwise put a divider above it.
engine::Transform& Page(engine::Transform& content, const std::string& name)
{
    auto& page = engine::GameObject::Create(name, &content);
    page.AddComponent<engine::RectTransform>();
    auto& layout = page.AddComponent<engine::VerticalLayoutGroup>();
    layout.childAlignment = engine::ChildAlignment::UpperCenter;
    layout.spacing = 24;
    layout.padding.bottom = 60;
    return page.GetTransform();
}

engine::GameObject& BuildAlbumScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("AlbumScreen", parent);
    auto& screen = root.AddComponent<AlbumScreen>();
    auto& transform = root.GetTransform();
    auto& backdrop = engine::GameObject::Create("Background", &transform);
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = Theme::Palette::Album();

    auto& header = engine::GameObject::Create("Header", &transform);
    auto& headerRect = header.AddComponent<engine::RectTransform>();
    headerRect.SetAnchors({ 0, 1 }, { 1, 1 });
    headerRect.SetPivot({ 0.5f, 1 });
    headerRect.SetSizeDelta({ 0, HeaderHeight });
    auto& title = Text(header.GetTransform(), "Title", { 600, 110 }, { 0, 85 }, Theme::Type::Figure, "Album");
    title.SetStyle(engine::FontStyle::Bold);
    title.color = Theme::Palette::OnAction();
    auto& close = ControlTemplates::Button(header.GetTransform(), "CloseButton", "X", { 110, 110 });
    auto& closeRect = static_cast<engine::RectTransform&>(close.GetTransform());
    closeRect.SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    closeRect.SetAnchoredPosition({ -80, 85 });
    close.onClick.AddListener([&screen] { screen.Close(); });

    auto& tabRow = Box(header.GetTransform(), "Tabs", { 1000, 120 }, { 0, -70 });
    // Tabs 320 wide placed at -330, 0 and 330 leave gaps of 10 and take up 980 of the row's 1000.
    screen.tabs.push_back(BuildTopTab(tabRow.GetTransform(), screen, AlbumScreenState::Stickers, "StickersTab",
        "Stickers", -330, &AlbumScreen::OnClickStickersTab));
    screen.tabs.push_back(BuildTopTab(tabRow.GetTransform(), screen, AlbumScreenState::Albums, "AlbumsTab", "Albums", 0,
        &AlbumScreen::OnClickAlbumTab));
    screen.tabs.push_back(BuildTopTab(tabRow.GetTransform(), screen, AlbumScreenState::Contacts, "ContactsTab",
        "Contacts", 330, &AlbumScreen::OnClickContactsTab));

    auto& view = engine::GameObject::Create("ScrollView", &transform);
    auto& viewRect = view.AddComponent<engine::RectTransform>();
    viewRect.Stretch();
    // After the stretch, these offsets leave the side column free on the left, 10 units on the
    // right and the header's height at the top.
    viewRect.SetOffsetMin({ SideColumnWidth, 0 });
    viewRect.SetOffsetMax({ -10, -HeaderHeight });
    view.AddComponent<engine::Image>().color = Theme::Palette::Paper();
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    auto& content = engine::GameObject::Create("Content", &view.GetTransform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the top, so an offset of 0 shows the start and a larger y moves
    // further down. ScrollTo, MaxScroll and the reset to 0 in BuildSideTabs all count on this
    // direction.
    contentRect.SetAnchors({ 0, 1 }, { 1, 1 });
    contentRect.SetPivot({ 0.5f, 1 });
    contentRect.SetSizeDelta({ 0, 0 });
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.childAlignment = engine::ChildAlignment::UpperCenter;
    column.padding.top = TopMargin;
    column.childControlWidth = true;
    column.childControlHeight = true;
    // The height set above is only a starting value; the fitter takes it from the layout, so it
    // grows as Populate adds rows, and MaxScroll reads the result.
    auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &contentRect;
    // No viewport is assigned here; when there is none, MaxScroll uses the height of the scroll
    // view's own rectangle.
    screen.scrollRect = &scroll;
    screen.stickerPageContents = &Page(content.GetTransform(), "StickerPageContents");
    screen.postcardPageContents = &Page(content.GetTransform(), "PostcardPageContents");
    screen.contactsPageContents = &Page(content.GetTransform(), "ContactsPageContents");

    auto& side = engine::GameObject::Create("SideButtonsContainer", &transform);
    auto& sideRect = side.AddComponent<engine::RectTransform>();
    // Spans the parent's full height at the left edge, then is shortened by 340 and moved down by
    // 340, so it runs from 40 below the header to the bottom: 1580 high in a parent of 1920.
    // Horizontally it covers 10 to 180, reaching 10 over the scroll view.
    sideRect.SetAnchors({ 0, 0 }, { 0, 1 });
    sideRect.SetPivot({ 0, 1 });
    sideRect.SetSizeDelta({ SideColumnWidth, -HeaderHeight - 40 });
    sideRect.SetAnchoredPosition({ 10, -HeaderHeight - 40 });
    auto& sideLayout = side.AddComponent<engine::VerticalLayoutGroup>();
    sideLayout.childAlignment = engine::ChildAlignment::UpperLeft;
    sideLayout.spacing = 14;
    screen.sideButtonsContainer = &side.GetTransform();

    // BuildSideTabs looks templates up by category index, so the order here has no effect on the
    // order of the tabs. A category added to StickerCategoryOrder needs an entry here as well, or
    // its tab comes from the fallback with a warning.
    for (const auto& [category, text] : { std::pair { ItemLineCategory::ResourceChest, "Chests" },
             std::pair { ItemLineCategory::Toolbox, "Toolbox" }, std::pair { ItemLineCategory::Decorations, "Decor" },
             std::pair { ItemLineCategory::KitchenCupboard, "Kitchen" },
             std::pair { ItemLineCategory::Balloons, "Balloons" }, std::pair { ItemLineCategory::Tree, "Tree" },
             std::pair { ItemLineCategory::Cake, "Cake" } })
        screen.stickerSideTabTemplates.push_back(StickerSideTabTemplate(category, text));
    for (const auto& [category, text] : { std::pair { CharacterCategory::Expert, "Experts" },
             std::pair { CharacterCategory::Family, "Family" }, std::pair { CharacterCategory::Client, "Clients" } })
        screen.contactsSideTabTemplates.push_back(ContactsSideTabTemplate(category, text));
    // The category given here is a placeholder that BuildSideTabs replaces on each tab it builds,
    // but the "More" text is shared by all categories that end up with this template.
    screen.fallbackSideTabTemplate = StickerSideTabTemplate(ItemLineCategory::None, "More");
    screen.sideTabClickAnimation = engine::ClipLibrary::Get("Album/SideTabClick");
    screen.sideTabSelectedAnimation = engine::ClipLibrary::Get("Album/SideTabSelected");
    screen.sideTabUnselectedAnimation = engine::ClipLibrary::Get("Album/SideTabUnselected");
    return root;
}

} // namespace

// The builder is local to this source file, so this is how other code gets at it; the object tree
// is made when the template runs the builder.
std::shared_ptr<const ScreenTemplate> AlbumScreen::Template()
{
    return ScreenTemplate::Of<AlbumScreen>("AlbumScreen", BuildAlbumScreen);
}

} // namespace lumvale
