/*
 * Builds a popup about one item in two stages. BuildItemInfoPopup makes the fixed frame and stores
 * its containers on the popup; when the screen loads, Build fills them with the parts that apply
 * to the item. Initialize has to run before loading, because without the catalogue Build is
 * skipped and the frame stays bare.
 */
#include "hud/ItemInfoPopup.h"

#include "board/Item.h"
#include "board/ItemAbilityData.h"
#include "board/ItemCatalog.h"
#include "board/ItemConfig.h"
#include "board/ItemGiftBagAbility.h"
#include "board/ItemRegistry.h"
#include "hud/UIItemLinePresenters.h"
#include "hud/UIItemMayProducePresenter.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/LocalizationHelper.h"

namespace lumvale {

namespace {

engine::GameObject& BuildItemInfoPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("ItemInfoPopup", parent);
    auto& popup = root.AddComponent<ItemInfoPopup>();
    popup.Transparent = true;
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 960, 1400 });

    auto& header = engine::GameObject::Create("ItemHeader", &panel.GetTransform());
    auto& headerRect = header.AddComponent<engine::RectTransform>();
    headerRect.SetAnchors({ 0, 1 }, { 1, 1 });
    headerRect.SetPivot({ 0.5f, 1 });
    headerRect.SetSizeDelta({ -40, 90 });
    headerRect.SetAnchoredPosition({ 0, -30 });
    popup.itemHeader = &header.AddComponent<engine::Label>();
    popup.itemHeader->SetFontSize(Theme::Type::Title);
    popup.itemHeader->SetMinFontSize(Theme::Type::Least);
    popup.itemHeader->SetStyle(engine::FontStyle::Bold);
    popup.itemHeader->SetAlignment(engine::TextAlignment::Center);
    popup.itemHeader->color = Theme::Palette::Ink();
    // The title takes no touches, so it cannot block what lies beneath it.
    popup.itemHeader->raycastTarget = false;

    auto& lines = engine::GameObject::Create("LinesContainer", &panel.GetTransform());
    auto& linesRect = lines.AddComponent<engine::RectTransform>();
    linesRect.SetAnchors({ 0, 0 }, { 1, 1 });
    // With anchors on opposite corners the size is relative to the panel: 960 - 40 = 920 wide and
    // 1400 - 300 = 1100 high, which leaves room for the title above and the close button below.
    linesRect.SetSizeDelta({ -40, -300 });
    linesRect.SetAnchoredPosition({ 0, 10 });
    auto& layout = lines.AddComponent<engine::VerticalLayoutGroup>();
    layout.childAlignment = engine::ChildAlignment::UpperCenter;
    layout.spacing = 16;
    popup.linesContainer = &lines.GetTransform();
    // The single sticker of a gift bag or collectable opens the list.
    auto& item = engine::GameObject::Create("ItemContainer", &lines.GetTransform());
    item.AddComponent<engine::RectTransform>();
    auto& itemLayout = item.AddComponent<engine::HorizontalLayoutGroup>();
    itemLayout.childAlignment = engine::ChildAlignment::MiddleCenter;
    popup.itemContainer = &item.GetTransform();

    auto& close = ControlTemplates::Button(panel.GetTransform(), "CloseButton", "Close", { 300, 110 });
    auto& closeRect = static_cast<engine::RectTransform&>(close.GetTransform());
    closeRect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    closeRect.SetPivot({ 0.5f, 0 });
    closeRect.SetAnchoredPosition({ 0, 40 });
    // Holds the popup by reference; the button sits under the popup's own root.
    close.onClick.AddListener([&popup] { popup.Close(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> ItemInfoPopup::Template()
{
    return ScreenTemplate::Of<ItemInfoPopup>("ItemInfoPopup", BuildItemInfoPopup);
}

// The catalogue is kept by address and must outlive the popup's use of it, while the services are
// copied. An empty expertIcon is allowed, since Build tests it before calling.
void ItemInfoPopup::Initialize(const ItemCatalog& catalog, const UIItemPresenter::Services& services,
    std::function<std::shared_ptr<engine::Sprite>(const std::string&)> expertIcon)
{
    catalog_ = &catalog;
    services_ = services;
    expertIcon_ = std::move(expertIcon);
}

void ItemInfoPopup::OnScreenLoading()
{
    UIScreen<ItemInfoPopupIntent>::OnScreenLoading();
    if (Intent && catalog_)
        Build();
    // Raised even when nothing was built, so a listener must still check line and sticker for
    // null.
    Loaded.Invoke();
    // Logged only with an intent, as the source and button come from it; a popup opened by an
    // inventory slot reports "Inventory" and an empty button.
    if (auto* analytics = orvani::Analytics::Instance(); analytics && Intent)
        analytics->LogEvent(
            lumvale::ScreenShownEvent("Item_Info", std::nullopt, std::nullopt, Intent->Source, Intent->Button)
                .ToEvent());
}

void ItemInfoPopup::OnClose()
{
    UIScreen<ItemInfoPopupIntent>::OnClose();
    // Raised after the base class has done its own closing work.
    Closed.Invoke();
}

// Chooses between the item's line and a single sticker, then adds what the item produces and what
// creates it. The order of the calls sets the order in the container, as each part is created in
// it in turn.
void ItemInfoPopup::Build()
{
    const auto& id = Intent->ItemId;
    itemHeader->SetText(LocalizationHelper::GetItemName(id));
    const auto* config = catalog_->FindItemConfig(id);
    // Bag contents come from the live item, not from the catalogue. When the popup is opened by id
    // alone, or the ability is of another type, this is null and the item is treated as no gift
    // bag.
    const auto* giftBag = Intent->Item && Intent->Item->IsGiftBag()
        ? dynamic_cast<const ItemGiftBagAbility*>(Intent->Item->GiftBag)
        : nullptr;
    const bool collectable = config && config->Collectable;
    // A missing record is logged but does not stop here: the sticker is still made below, and only
    // then does the method return.
    if (!config)
        engine::Log::Error("No catalogue record for item " + id);

    // An item on no line (or unknown to the catalogue) shows its sticker instead, with the line
    // lookup's own error.
    if (config && !giftBag && !collectable)
        line = UIItemLineGroupPresenter::Create(
            UIItemLineGroupPresenter::Type::Popup, id, true, id, *linesContainer, services_);
    // Covers gift bags, collectables and unknown items, and also a line that could not be created.
    if (!line)
        sticker = &UIItemStickerPresenter::Create(UIItemStickerPresenter::Data(id, false, true, false, *itemContainer),
            services_, UIItemLinePresenter::IconSize * 1.5f);
    if (!config)
        return;

    // Gathered in display order: active producer, passive producer, what the unlocked form
    // produces, then bag contents. Repeated ids are not removed.
    std::vector<std::string> produced;
    // Takes the optional itself, so an item without that producer adds nothing and callers need no
    // test.
    const auto append = [&produced](const std::optional<ProducerConfig>& producer) {
        if (!producer)
            return;
        for (auto& item : producer->GetProduceItems())
            produced.push_back(std::move(item));
    };
    append(config->ActiveProducer);
    append(config->PassiveProducer);
    // A locked item also lists what it will produce once opened. Only the active producer of the
    // item it turns into is added.
    if (config->Lock && config->Lock->TransformsInto)
        if (const auto* opened = catalog_->FindItemConfig(*config->Lock->TransformsInto))
            append(opened->ActiveProducer);
    if (giftBag)
        for (const auto& entry : giftBag->TypedData().Items)
            produced.push_back(entry.Id);
    // With nothing to list, the section and its divider are both left out and products stays null.
    if (!produced.empty()) {
        AddDivider(line != nullptr);
        products = &UIItemMayProducePresenter::Create(produced, "", true, *linesContainer, services_,
            { UIItemMayProducePresenter::Type::MayProduce, config->Lock.has_value(), giftBag != nullptr }, nullptr);
    }

    // Without a registry both lookups count as empty, and the section on creators is left out.
    const auto* producers = services_.itemRegistry ? services_.itemRegistry->GetProducerList(id) : nullptr;
    const auto expert = services_.itemRegistry ? services_.itemRegistry->GetExpertIdFromItemId(id) : std::nullopt;
    // Either source is enough: an item that only an expert gives still gets the section, with an
    // empty producer list.
    if ((producers && !producers->empty()) || (expert && !expert->empty())) {
        AddDivider(line != nullptr);
        // An empty id stands for no expert, and the picture is then not asked for.
        const auto expertId = expert.value_or("");
        creators = &UIItemMayProducePresenter::Create(producers ? *producers : std::vector<std::string> {}, expertId,
            true, *linesContainer, services_, { UIItemMayProducePresenter::Type::ProducedBy, false, false },
            !expertId.empty() && expertIcon_ ? expertIcon_(expertId) : nullptr);
    }
}

// Dividers go only with a shown line. Under a single sticker the sections follow one another
// without any.
void ItemInfoPopup::AddDivider(bool lineShown)
{
    if (lineShown)
        UIItemLineDividerPresenter::Create(*linesContainer);
}

} // namespace lumvale
