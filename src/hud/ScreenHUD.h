#pragma once

#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class BoardPresenter;
class Order;
class OrvaniButton;
class PostcardAlbum;

struct ScreenHUDIntent {
    // The analytics source of the Play press that opened the screen.
    std::string Source;
};

// The game screen: the board and the current orders, each with Complete while its task is ready.
// The back key returns to the lobby. Its top bar, bottom bar and order ribbons are the top bar's
// and the board HUD's issues.
class ScreenHUD : public UIScreen<ScreenHUDIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(BoardLogic& board, PostcardAlbum& album);

    BoardPresenter* boardPresenter = nullptr;
    engine::Transform* ordersPanel = nullptr;

    void Update() override;

protected:
    void OnScreenLoading() override;

private:
    void RefreshOrders();

    BoardLogic* board_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    // One row per shown order. Rows are reused and hidden, never destroyed: the pointer that
    // pressed Complete still points at its row.
    struct OrderRow {
        engine::GameObject* object = nullptr;
        engine::Label* label = nullptr;
        OrvaniButton* complete = nullptr;
        std::shared_ptr<Order> order;
    };
    OrderRow& Row(std::size_t index);

    std::string ordersShown_;
    std::vector<std::unique_ptr<OrderRow>> orderRows_;
};

} // namespace lumvale
