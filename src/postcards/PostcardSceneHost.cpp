#include "postcards/PostcardSceneHost.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/PostcardAssetConfig.h"
#include "postcards/PostcardImagePresenter.h"
#include "progression/PostcardAlbum.h"

#include <nlohmann/json.hpp>

namespace lumvale {

void PostcardSceneHost::Initialize(PostcardAlbum& album, ArtLookup art, std::unique_ptr<ICutsceneSource> cutscenes,
    std::unique_ptr<engine::CameraTarget> cameraTarget, int screenWidth, int screenHeight)
{
    album_ = &album;
    art_ = std::move(art);
    cutscenes_ = std::move(cutscenes);
    cameraTarget_ = std::move(cameraTarget);
    factory_.emplace(
        PostcardSceneFactory::Services { cutscenes_.get(), cameraTarget_.get(), screenWidth, screenHeight });
}

PostcardSceneDescription PostcardSceneHost::DescriptionOf(const PostcardAssetConfig* art)
{
    if (!art || !art->TemplateAsset) {
        engine::Log::Error("Postcard scene: the postcard has no scene template; a placeholder scene is shown");
        return PostcardSceneDescription::Placeholder();
    }
    const auto json = nlohmann::json::parse(art->TemplateAsset->bytes, nullptr, false);
    const auto hasSprite = [art](const std::string& name) {
        return (art->CompleteSprite && art->CompleteSprite->name == name)
            || (art->IncompleteSprite && art->IncompleteSprite->name == name);
    };
    if (json.is_discarded()) {
        engine::Log::Error("Postcard scene: \"" + art->Template + "\" is not JSON; a placeholder scene is shown");
        return PostcardSceneDescription::Placeholder();
    }
    return PostcardSceneDescription::Parse(json, hasSprite).value_or(PostcardSceneDescription::Placeholder());
}

PostcardImagePresenter* PostcardSceneHost::Show()
{
    if (!album_ || !factory_)
        return nullptr;
    const auto postcard = album_->CurrentPostcard();
    if (!postcard)
        return nullptr;
    if (presenter_ && postcardId_ == postcard->Id())
        return presenter_;
    if (presenter_) {
        reveals_.Cancel();
        engine::Destroy(presenter_->GetGameObject());
    }
    const auto art = art_ ? art_(postcard->Id()) : nullptr;
    const auto scene = DescriptionOf(art.get());
    auto sprites = [art](const std::string& name) -> std::shared_ptr<engine::Sprite> {
        if (art && art->CompleteSprite && art->CompleteSprite->name == name)
            return art->CompleteSprite;
        if (art && art->IncompleteSprite && art->IncompleteSprite->name == name)
            return art->IncompleteSprite;
        return nullptr;
    };
    presenter_ = &factory_->Create(postcard, scene, sprites);
    presenter_->GetTransform().SetParent(&GetTransform(), false);
    postcardId_ = postcard->Id();
    presenter_->Populate();
    SceneBuilt.Invoke(*presenter_);
    return presenter_;
}

std::shared_ptr<engine::Sprite> PostcardSceneHost::BlurredSnapshot()
{
    auto* scene = Show();
    auto snapshot = scene ? scene->GetBlurredImage() : nullptr;
    if (!snapshot)
        return nullptr;
    auto sprite = engine::Sprite::Create(std::move(snapshot));
    sprite->name = "PostcardSnapshot";
    return sprite;
}

void PostcardSceneHost::Reveal(std::string orderId)
{
    if (presenter_)
        reveals_.Run(RevealChain(std::move(orderId)));
}

engine::Task<> PostcardSceneHost::RevealChain(std::string id)
{
    struct Running {
        int& count;
        explicit Running(int& c)
            : count(c)
        {
            ++count;
        }
        ~Running() { --count; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(revealsRunning_);
    auto* scene = presenter_;
    const auto token = reveals_.Token();
    // Each change leads to at most one next; a chain longer than the triggers has come back on itself.
    const auto* triggers = scene->Resolver()->Triggers();
    std::size_t steps = triggers ? triggers->size() + 1 : 1;
    std::optional<std::string> next = std::move(id);
    bool sceneChange = false;
    while (next && steps-- > 0) {
        // A reveal already running finishes first.
        co_await engine::WaitUntil(
            [scene] { return scene->CurrentMode() != PostcardImagePresenter::Mode::OrderComplete; }, token);
        if (scene->SetOrderComplete(*next))
            co_await engine::WaitUntil(
                [scene] { return scene->CurrentMode() != PostcardImagePresenter::Mode::OrderComplete; }, token);
        // The first link is the order itself; each later one is a scene change.
        if (sceneChange)
            SceneChangeRevealed.Invoke(*next);
        sceneChange = true;
        next = scene->Resolver()->ResolveOrderTrigger(*next);
    }
}

} // namespace lumvale
