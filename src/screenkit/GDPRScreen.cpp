/*
 * Builds the consent screen in code and handles its two inputs, the accept button and taps on
 * links in the text. Template supplies BuildGDPRScreen as the builder, which wires the text and
 * the button to the new GDPRScreen. Accepting sets the close result, stores the consent, logs it
 * and then closes the screen. A tap looks up the link under the finger and opens it only if
 * IsOpenableLink agrees; the screen stays open.
 */
#include "screenkit/GDPRScreen.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/LocalizationUtils.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"

#include <algorithm>
#include <cctype>

namespace lumvale {

namespace {

engine::Label& TextNode(engine::Transform& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
    float fontSize, const std::string& text)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.SetText(text);
    return label;
}

engine::GameObject& BuildGDPRScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("GDPRScreen", parent);
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    // Added before the panel's contents, because the text pointer and the accept listener below
    // both need the screen.
    auto& screen = root.AddComponent<GDPRScreen>();

    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = Theme::Palette::Curtain();

    auto& panel = engine::GameObject::Create("Panel", &root.GetTransform());
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect.SetSizeDelta({ 960, 1100 });
    panel.AddComponent<engine::Image>().color = Theme::Palette::Paper();
    auto& title = TextNode(panelRect, "Title", { 0, 430 }, { 880, 120 }, Theme::Type::Heading,
        LocalizationUtils::GetLocalizedText("GDPR/title", "Your privacy"));
    title.SetStyle(engine::FontStyle::Bold);
    title.raycastTarget = false;
    screen.text = &TextNode(panelRect, "Text", { 0, 40 }, { 860, 620 }, Theme::Type::Body,
        LocalizationUtils::GetLocalizedText("GDPR/text", ""));

    // With centred anchors the panel runs from -550 to 550: the title takes 370 to 490, the text
    // -270 to 350 and the button -490 to -350. Changing one height means checking these gaps.
    auto& accept = ControlTemplates::Button(
        panelRect, "AcceptButton", LocalizationUtils::GetLocalizedText("GDPR/accept", "Accept"), { 480, 140 });
    static_cast<engine::RectTransform&>(accept.GetTransform()).SetAnchoredPosition({ 0, -420 });
    // The listener holds a reference to the screen, which works because the button lives in the
    // screen's own object tree.
    accept.onClick.AddListener([&screen] { screen.OnClickAccept(); });
    root.SetActive(true);
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> GDPRScreen::Template()
{
    return ScreenTemplate::Of<GDPRScreen>("GDPRScreen", BuildGDPRScreen);
}

void GDPRScreen::OnScreenLoaded()
{
    UIScreen<EmptyIntent>::OnScreenLoaded();
    KitAnalytics::LogEvent("GDPR_View", gdprTypePayload_);
}

void GDPRScreen::OnClickAccept()
{
    AcceptGDPR();
    Close();
}

void GDPRScreen::AcceptGDPR()
{
    // Set before anything else, since OnClickAccept closes the screen as soon as this method
    // returns.
    closeTaskResult = true;
    // Without a regulations service no consent is stored, yet the close result and the event below
    // still go through.
    if (auto* regulations = orvani::SDK::DataRegulations()) {
        regulations->SetGDPRConsentStatus(true);
        // Saves right after the consent is set, before the screen closes.
        orvani::PreferencesEx::Store().Save();
    }
    KitAnalytics::LogEvent("GDPR_Consent", gdprTypePayload_);
}

bool GDPRScreen::IsOpenableLink(std::string_view link)
{
    // Only the scheme is lowered, so upper-case schemes pass too. substr stops at the end of a
    // shorter link, which then fails the prefix tests.
    std::string lower(link.substr(0, 8));
    // tolower needs a non-negative value, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t hostStart = 0;
    if (lower.starts_with("https://"))
        hostStart = 8;
    else if (lower.starts_with("http://"))
        hostStart = 7;
    else
        return false;
    if (link.size() <= hostStart || link[hostStart] == '/')
        return false;
    // No spaces or control characters anywhere: the text hands the address to the browser as it is.
    return std::none_of(link.begin(), link.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

void GDPRScreen::OnPointerClick(engine::PointerEventData& data)
{
    if (!text)
        return;
    const auto link = text->FindLinkAtScreenPoint(data.position);
    if (!link)
        return;
    // A rejected link is only logged, and the screen carries on.
    if (!IsOpenableLink(*link)) {
        engine::Log::Warning("[GDPRScreen] Ignored a link that is no web address: \"" + std::string(*link) + "\"");
        return;
    }
    engine::UrlOpener::Current().OpenUrl(std::string(*link));
}

} // namespace lumvale
