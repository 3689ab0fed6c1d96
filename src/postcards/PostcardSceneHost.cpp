/*
 * Keeps one postcard scene alive and swaps it when the album's current postcard changes. Show
 * compares the current postcard's id with the one last built; on a difference it destroys the old
 * scene, turns the art into a description, has the factory build from that, and populates the
 * result before announcing it. Initialize has to run first, since Show gives null without an album
 * and a factory.
 */
#include "postcards/PostcardSceneHost.h"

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
    // The factory gets raw pointers to what the two members above own, so it is made only after
    // both have been moved in.
    factory_.emplace(
        PostcardSceneFactory::Services { cutscenes_.get(), cameraTarget_.get(), screenWidth, screenHeight });
}

PostcardSceneDescription PostcardSceneHost::DescriptionOf(const PostcardAssetConfig* art)
{
    if (!art || !art->TemplateAsset) {
        engine::Log::Error("Postcard scene: the postcard has no scene template; a placeholder scene is shown");
        return PostcardSceneDescription::Placeholder();
    }
    // With exceptions off, malformed JSON comes back as a discarded value, which is tested below.
    const auto json = nlohmann::json::parse(art->TemplateAsset->bytes, nullptr, false);
    const auto hasSprite = [art](const std::string& name) { return art->FindSprite(name) != nullptr; };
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
    if (presenter_)
        engine::Destroy(presenter_->GetGameObject());
    const auto art = art_ ? art_(postcard->Id()) : nullptr;
    const auto scene = DescriptionOf(art.get());
    // Capturing the shared pointer keeps the art alive as long as this lookup exists; without art
    // each sprite is null.
    auto sprites = [art](const std::string& name) { return art ? art->FindSprite(name) : nullptr; };
    presenter_ = &factory_->Create(postcard, scene, sprites);
    presenter_->GetTransform().SetParent(&GetTransform(), false);
    postcardId_ = postcard->Id();
    // Populate comes before SceneBuilt, so listeners receive a filled scene.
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

} // namespace lumvale
