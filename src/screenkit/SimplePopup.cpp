#include "screenkit/SimplePopup.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/LocalizationUtils.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

namespace lumvale {

engine::GameObject& SimplePopup::BuildStock(const std::string& name, engine::Transform& parent,
    const std::function<SimplePopup&(engine::GameObject&)>& addPopup)
{
    auto& root = CreateScreenObject(name, parent);
    root.SetActive(false);
    auto& popup = addPopup(root);
    popup.Transparent = true;

    ScreenPieces::Backdrop(root.GetTransform());

    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 900, 720 }).GetTransform();
    popup.title = &ScreenPieces::Text(panel, "Title", { 0, 270 }, { 820, 110 }, Theme::Type::Heading);
    popup.title->SetStyle(engine::FontStyle::Bold);
    popup.text = &ScreenPieces::Text(panel, "Message", { 0, 40 }, { 800, 320 }, Theme::Type::Body);

    auto& yes = ControlTemplates::Button(panel, "YesButton", "Yes");
    static_cast<engine::RectTransform&>(yes.GetTransform()).SetAnchoredPosition({ 210, -250 });
    yes.onClick.AddListener([&popup] { popup.YesButtonClicked(); });
    auto& no = ControlTemplates::Button(panel, "NoButton", "No");
    static_cast<engine::RectTransform&>(no.GetTransform()).SetAnchoredPosition({ -210, -250 });
    no.GetComponent<engine::Image>()->color = Theme::Palette::Accent();
    no.onClick.AddListener([&popup] { popup.NoButtonClicked(); });
    popup.yesButton = &yes.GetGameObject();
    popup.noButton = &no.GetGameObject();
    popup.yesButtonText = yes.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Label>();
    popup.noButtonText = no.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Label>();
    root.SetActive(true);
    return root;
}

std::shared_ptr<const ScreenTemplate> SimplePopup::Template()
{
    return TemplateFor<SimplePopup>("SimplePopup");
}

void SimplePopup::OnScreenLoading()
{
    UIScreen<SimplePopupIntent>::OnScreenLoading();
    const SimplePopupIntent intent = Intent.value_or(SimplePopupIntent {});
    const auto set = [](engine::Label* label, const std::string& key, const std::string& literal) {
        if (label)
            label->SetText(LocalizationUtils::GetLocalizedText(key, literal));
    };
    set(title, intent.TitleKey, intent.Title);
    set(text, intent.MessageKey, intent.Message);
    set(yesButtonText, intent.YesButtonTextKey, intent.YesButtonText);
    set(noButtonText, intent.NoButtonTextKey, intent.NoButtonText);
    if (noButton)
        noButton->SetActive(intent.HasNoButton);
    yesAction_ = [this, action = intent.YesButtonAction] {
        closeTaskResult = true;
        if (action)
            action();
    };
    noAction_ = [this, action = intent.NoButtonAction] {
        closeTaskResult = false;
        if (action)
            action();
    };
    closeAction_ = intent.HasNoButton ? noAction_ : yesAction_;
}

void SimplePopup::YesButtonClicked()
{
    closeAction_ = yesAction_;
    Close();
}

void SimplePopup::NoButtonClicked()
{
    closeAction_ = noAction_;
    Close();
}

void SimplePopup::OnClose()
{
    UIScreen<SimplePopupIntent>::OnClose();
    if (closeAction_)
        closeAction_();
}

std::optional<orvani::analytics::Event> SimplePopup::ScreenShownEvent()
{
    return Intent ? Intent->ScreenShownEvent : std::nullopt;
}

} // namespace lumvale
