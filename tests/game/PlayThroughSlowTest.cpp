// A new player's road, played by pointer input and the back key only on the composed game: consent,
// the opening, each lesson as it comes, the board's merges, producers and orders, the rewards and a
// level-up, an order completed from the lobby, the shop's buys with gems and with coins, and the
// settings. Positions come from what is drawn; the models are only read. Every step writes
// its picture to build/<preset>/play-through.
#include "PlayServerContent.h"
#include "PlayedGameFixture.h"

#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/PlayerModel.h"
#include "extras/SettingsScreen.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/CarouselPresenter.h"
#include "hud/GiftBagScreen.h"
#include "hud/InputController.h"
#include "hud/ItemStackCardPresenter.h"
#include "hud/ItemStackPresenter.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LevelUpScreen.h"
#include "hud/OrderPopup.h"
#include "hud/ScreenHUD.h"
#include "hud/SplashScreen.h"
#include "hud/TutorialObject.h"
#include "hud/UIResourcePresenter.h"
#include "hud/UIResourcePresenterEnergy.h"
#include "hud/UITopBar.h"
#include "onboarding/TutorialPointer.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "onboarding/TutorialScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/MetagameScreen.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/GDPRScreen.h"
#include "screenkit/OrvaniButton.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/Shop.h"
#include "shop/ShopItemPresenter.h"
#include "shop/ShopPriceConfig.h"
#include "shop/ShopScreen.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace gametest;

// Assigning replaces the whole data_regulations value with an object that holds only the gdpr
// flag. The first step of the road waits for the consent screen to have been seen, so it depends
// on this flag.
testsupport::LoopbackGameServer::Options RoadServer()
{
    auto options = PlayServerContent();
    options.content["data_regulations"] = { { "gdpr", true } };
    return options;
}

// A small player that decides afresh on each move from what is on top. Reach repeats moves until a
// goal holds, Move picks one by the type of the top screen, and goal_ tells the board and lobby
// rules whether to play on or to head for the lobby. A step that needs something special hands
// Reach an act, which gets the first say.
class PlayThroughSlowTest : public PlayedGameFixture {
protected:
    PlayThroughSlowTest()
        : PlayedGameFixture(RoadServer())
    {
        playOpening = true;
        playTutorials = true;
        skipCutscenes = false;
        // The advert SDK is one instance for the whole process, so it is reset here and again in
        // the destructor to carry nothing over between tests.
        engine::AdsMediationSdk::Instance().Reset();
    }
    ~PlayThroughSlowTest() override { engine::AdsMediationSdk::Instance().Reset(); }

    // Plays on until the goal holds; false, naming the step, when it does not within the seconds of
    // the manual clock. The picture of the screen as the step ends goes to the output folder.
    // The act makes the step's own moves and returns false to leave the move to the road's player.
    bool Reach(const std::string& step, const std::function<bool()>& goal, double seconds = 600,
        const std::function<bool()>& act = {})
    {
        // The limit is counted on the manual clock, which advances as frames are run. That is why
        // each kind of move ends by running some; a move without frames could repeat with the
        // clock standing still.
        const auto until = clock.RealtimeSinceStartup() + seconds;
        // Asked before the first move, so a goal that already holds costs no move and only leaves
        // its picture.
        bool reached = goal();
        while (!reached && clock.RealtimeSinceStartup() < until) {
            // Ready comes before the act, so an act never presses on a screen that is still
            // opening. When there is no act, the game is not ready, or the act returns false, Move
            // takes the turn, and it does the waiting as well.
            if (!act || !Ready() || !act())
                Move();
            reached = goal();
        }
        // Drawn before the failure is reported, so a step that was missed leaves a picture too.
        Picture(step);
        if (!reached)
            ADD_FAILURE() << "the step \"" << step << "\" was not made within " << seconds << " s; the top screen is "
                          << TopName() << "; the last moves:" << Moves();
        return reached;
    }

    // The top screen has opened and takes input, and no advert plays over it.
    bool Ready()
    {
        const auto& stack = App().Navigation().Stack();
        if (engine::AdsMediationSdk::Instance().Playing() || !App().Navigation().InputEnabled() || stack.empty()
            || !stack.back())
            return false;
        // The address is only compared, never followed, so it does not matter that the screen it
        // came from may be gone.
        if (&*stack.back() != lastTop_) {
            // A screen takes no input while it opens.
            lastTop_ = &*stack.back();
            RunFrames(OpenFrames);
        }
        return true;
    }

    // One move of the player on what is on top.
    void Move()
    {
        // Waits 0.3 s of the clock, six frames of 1/20 s, and leaves the next look to the caller's
        // loop.
        if (!Ready()) {
            RunFrames(6, 1.0 / 20);
            return;
        }
        // The order of the checks counts. Splash, consent and cutscene come before the lessons,
        // while popups, board and lobby come after them, so a lesson with something to show
        // decides the move and the usual rule applies only when it has nothing.
        auto& top = *App().Navigation().Stack().back();
        if (dynamic_cast<SplashScreen*>(&top)) {
            RunFrames(6, 1.0 / 20);
            return;
        }
        if (dynamic_cast<GDPRScreen*>(&top))
            return Press("consent", "GDPRScreen/AcceptButton");
        if (dynamic_cast<CutsceneScreen*>(&top))
            return Press("cutscene", "CutsceneScreen/DialogPanel");
        // A lesson may lead onto a screen it opens, its overlay below it.
        if (auto* tutorial = ShownLesson(); tutorial && PlayLesson(*tutorial))
            return;
        if (dynamic_cast<LevelUpScreen*>(&top))
            return Press("level-up", "LevelUpScreen/ContinueButton");
        if (dynamic_cast<LevelInfoPopup*>(&top))
            return Press("level",
                Shown("LevelInfoPopup/LevelUpButton") ? "LevelInfoPopup/LevelUpButton" : "LevelInfoPopup/OkayButton");
        if (dynamic_cast<GiftBagScreen*>(&top))
            return Press("gift", "GiftBagScreen/CollectButton");
        // The complete button is preferred and the play button is the fallback. When neither is
        // active the popup is just given time.
        if (auto* popup = dynamic_cast<OrderPopup*>(&top)) {
            auto* button = popup->completeButton->ActiveInHierarchy() ? popup->completeButton : popup->playButton;
            Note(std::string("order popup: ") + (button->ActiveInHierarchy() ? button->Name() : "no button"));
            if (button->ActiveInHierarchy())
                Click(*button);
            RunFrames(6, 1.0 / 20);
            return;
        }
        if (auto* popup = dynamic_cast<ScreenPopupBuyEnergy*>(&top))
            return TakeEnergy(*popup);
        if (dynamic_cast<ScreenHUD*>(&top))
            return PlayBoard();
        if (auto* lobby = dynamic_cast<MetagameScreen*>(&top))
            return PlayLobby(*lobby);
        // Screens without a rule above, the shop and the settings among them, are left by the back
        // key. A step that has to stay on one must therefore give its own act that returns true
        // there.
        Note("back on " + top.GetGameObject().Name());
        PressBack();
        RunFrames(10, 1.0 / 20);
    }

    // A missing or inactive button is noted and waited for, not reported as a failure, because it
    // may still appear. If it never does, the step runs out of time and the note shows up among
    // its last moves.
    void Press(const std::string& what, const std::string& path)
    {
        auto* object = FindPath(path);
        if (!object || !object->ActiveInHierarchy()) {
            Note(what + ": no " + path);
            RunFrames(6, 1.0 / 20);
            return;
        }
        Note(what + ": " + path);
        Click(*object);
        RunFrames(6, 1.0 / 20);
    }

    // ---- Lessons -------------------------------------------------------------------------------

    // False when the step shows nothing to do: it waits on the screen above it.
    bool PlayLesson(TutorialScreen& screen)
    {
        // The dynamic type of the pointer picks the gesture. With no presenter or no pointer the
        // casts all give null, and only the branch for plain text can still apply.
        const auto* view = screen.PointerPresenter();
        const TutorialPointer* pointer = view ? view->Pointer() : nullptr;
        if (const auto* merge = dynamic_cast<const MergeTutorialPointer*>(pointer)) {
            Note("lesson merge");
            Drag(merge->FromCell, merge->ToCell);
        } else if (const auto* tap = dynamic_cast<const TapTutorialPointer*>(pointer)) {
            Note("lesson tap");
            Tap(CellCentre(tap->Cell));
        } else if (const auto* twice = dynamic_cast<const DoubleTapTutorialPointer*>(pointer)) {
            Note("lesson double tap");
            Tap(CellCentre(twice->Cell));
            Tap(CellCentre(twice->Cell));
        } else if (const auto* point = dynamic_cast<const PointTutorialPointer*>(pointer)) {
            Note("lesson point " + point->TutorialButtonTargetId);
            // Without an active target no click is made, but the method still runs its frames and
            // returns true, so the lesson is tried again on the next move.
            if (auto* target = Target(point->TutorialButtonTargetId))
                Click(*target);
        } else if (const auto* drag = dynamic_cast<const DragFromCellToButtonTutorialPointer*>(pointer)) {
            Note("lesson drag to " + drag->TutorialButtonTargetId);
            if (auto* target = Target(drag->TutorialButtonTargetId))
                DragTo(CellCentre(drag->FromCell), ScreenCentre(*target));
        } else if (screen.textBoxContent->ActiveInHierarchy() && Top<TutorialScreen>() == &screen) {
            // A step that only speaks ends with a tap on the screen around its text.
            Note("lesson text");
            // Reached only while the lesson itself is the top screen, so the tap cannot land on
            // something that opened over it.
            Tap({ Width / 2.0f, Height * 0.05f });
        } else {
            // Sends Move on to the rule for the top screen.
            return false;
        }
        RunFrames(20, 1.0 / 30);
        return true;
    }

    // Asks the queue first, so a tutorial screen counts only while a tutorial is active. The stack
    // is then searched from the bottom up, skipping empty entries, since the lesson may lie under
    // a screen it opened.
    static TutorialScreen* ShownLesson()
    {
        auto* queue = engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
        if (!queue || !queue->Queue().IsAnyTutorialActive())
            return nullptr;
        for (const auto& screen : App().Navigation().Stack())
            if (auto* tutorial = screen ? dynamic_cast<TutorialScreen*>(&*screen) : nullptr)
                return tutorial;
        return nullptr;
    }

    // Several objects can carry the same id, so the first active one is taken. Null when none is
    // active.
    static engine::GameObject* Target(const std::string& id)
    {
        const auto& root = engine::GameObject::Find("MainCanvas")->GetTransform();
        for (auto* target : TutorialObject::FindUnder<TutorialPointable>(root, id))
            if (target->GetGameObject().ActiveInHierarchy())
                return &target->GetGameObject();
        return nullptr;
    }

    // Works on screen points, for drags that end on a button and not on a cell. The way is cut
    // into four equal moves: from x 100 to x 300 the pointer passes 150, 200 and 250 and reaches
    // 300, and is released there.
    void DragTo(engine::Vector2 from, engine::Vector2 to)
    {
        Pointer(engine::PointerEvent::Type::Down, from);
        for (int step = 1; step <= 4; ++step) {
            const float t = static_cast<float>(step) / 4;
            Pointer(engine::PointerEvent::Type::Move, { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t });
        }
        Pointer(engine::PointerEvent::Type::Up, to);
    }

    // ---- The board -----------------------------------------------------------------------------

    // What the open orders still ask for, by item id.
    static std::map<std::string, int> Wanted()
    {
        // Quantities add up over the orders, so one order for one tools_2 and another for two of
        // them give 3. Only the current task of an unfinished order counts, and what the board
        // already holds is not taken off.
        std::map<std::string, int> wanted;
        for (const auto& order : Installer().Album().GetCurrentOrders())
            if (!order->AllTasksCompleted())
                for (const auto& required : order->CurrentTask().RequiredItems())
                    wanted[required.Id] += required.Quantity;
        return wanted;
    }
    // Cuts at the last underscore: "tools_1" gives "tools". An id without one is returned whole.
    static std::string Line(const std::string& id) { return id.substr(0, id.rfind('_')); }

    void PlayBoard()
    {
        auto& hud = *Top<ScreenHUD>();
        // With the lobby as the goal a ready order is left alone here, since it is to be completed
        // from the lobby.
        if (auto* button = goal_ == Goal::Lobby ? nullptr : ReadyRibbonButton(hud)) {
            Note("order");
            Click(*button);
            RunFrames(30, 1.0 / 30);
            return;
        }
        if (goal_ == Goal::Lobby) {
            Note("back to the lobby");
            PressBack();
            RunFrames(10, 1.0 / 20);
            return;
        }
        // The first rule that finds a move makes it and ends the turn. Producing comes last
        // because it needs an empty cell and adds to the board, while merging frees one.
        if (TakeFromStack() || MergeTowardOrders() || CollectOne() || ProduceTowardOrders())
            return;
        // Nothing to do but wait for a charge or for energy.
        Note("wait");
        // Twenty frames of one second each, so charges and energy get 20 s to come back.
        RunFrames(20, 1.0);
    }

    // Returns only a button that can be clicked where it is: the ribbon must be ready for
    // collection, and its button active and within the screen. An order without a ribbon is
    // skipped, as are all of them when there is no carousel.
    engine::GameObject* ReadyRibbonButton(ScreenHUD& hud)
    {
        for (const auto& order : Installer().Album().GetCurrentOrders()) {
            auto* ribbon = hud.carousel ? hud.carousel->FindRibbon(*order) : nullptr;
            if (!ribbon || ribbon->CurrentState() != CarouselOrderRibbonPresenter::State::ReadyForCollection)
                continue;
            auto& button = ribbon->CompleteButton().GetGameObject();
            if (button.ActiveInHierarchy() && OnScreen(button))
                return &button;
        }
        return nullptr;
    }
    // Only the centre is looked at, as that is where a click is aimed; a centre exactly on the
    // border counts as outside.
    bool OnScreen(const engine::GameObject& object)
    {
        const auto at = ScreenCentre(object);
        return at.x > 0 && at.x < Width && at.y > 0 && at.y < Height;
    }

    // "tools_4" gives 4. What follows the last underscore has to begin with a number, otherwise
    // std::stoi throws.
    static int Level(const std::string& id) { return std::stoi(id.substr(id.rfind('_') + 1)); }

    // A pair merges when an order wants its line higher up and no order takes the pair as it is;
    // on a full board any pair merges to make room.
    bool MergeTowardOrders()
    {
        // Next to the exact wishes, the highest wanted level of a line is kept: with tools_2 and
        // tools_4 wanted, the entry for "tools" is 4, and pairs below that level are worth
        // merging.
        const auto wanted = Wanted();
        std::map<std::string, int> highest;
        for (const auto& [id, count] : wanted)
            highest[Line(id)] = std::max(highest[Line(id)], Level(id));
        const auto& board = Installer().Board().GetBoard();
        const bool full = !board.TryGetFirstEmptySlot();
        std::map<std::string, int> held;
        // The 63 cells are 9 rows of 7, so index 10 is column 3 in row 1. The same arithmetic is
        // used in the other scans of the board.
        for (std::int32_t i = 0; i < 63; ++i)
            if (const auto& item = board.Item({ i % 7, i / 7 }))
                ++held[item->Id()];
        for (std::int32_t a = 0; a < 63; ++a) {
            const Cell first { a % 7, a / 7 };
            const auto& item = board.Item(first);
            if (!item || board.IsLocked(first) || !item->Config().MergeInto || !item->IsActive())
                continue;
            // The line is looked up first, and Level is then called only for an item whose line is
            // wanted. Items of other lines need no number in their id.
            const auto line = highest.find(Line(item->Id()));
            const auto asked = wanted.find(item->Id());
            // A merge uses up two items, so enough must remain for the orders. With two tools_2
            // and one tools_4 wanted, three tools_2 are left alone, since 3 - 2 is less than 2,
            // while four of them allow a merge.
            const bool useful = line != highest.end() && line->second > Level(item->Id())
                && (asked == wanted.end() || held[item->Id()] - 2 >= asked->second);
            if (!useful && !full)
                continue;
            // Starting after the first cell looks at a pair once and never matches an item with
            // itself.
            for (std::int32_t b = a + 1; b < 63; ++b) {
                const Cell second { b % 7, b / 7 };
                const auto& other = board.Item(second);
                if (!other || board.IsLocked(second) || other->Id() != item->Id() || !other->CanMerge(*item))
                    continue;
                // Written before the drag, because item is a reference taken from the board and
                // the cell changes with the merge.
                Note("merge " + item->Id() + " " + std::to_string(first.x) + "," + std::to_string(first.y) + " onto "
                    + std::to_string(second.x) + "," + std::to_string(second.y));
                Drag(first, second);
                RunFrames(20, 1.0 / 30);
                return true;
            }
        }
        return false;
    }

    // A reward's item waits on the stack until a tap puts it on the board.
    bool TakeFromStack()
    {
        auto* stack = Top<ScreenHUD>()->GetGameObject().GetComponentInChildren<ItemStackPresenter>();
        // On a full board the card stays where it is, and the turn passes to the merges that can
        // make room for it.
        if (!stack || stack->Cards().empty() || !Installer().Board().GetBoard().TryGetFirstEmptySlot())
            return false;
        Note("take from the stack");
        Click(stack->Cards().back()->GetGameObject());
        RunFrames(20, 1.0 / 30);
        return true;
    }

    // Uses the first collectable item or gift bag in cell order and stops there, so the stack and
    // the merges are looked at again before the next one. Locked cells are passed over.
    bool CollectOne()
    {
        const auto& board = Installer().Board().GetBoard();
        for (std::int32_t i = 0; i < 63; ++i) {
            const Cell cell { i % 7, i / 7 };
            const auto& item = board.Item(cell);
            if (item && !board.IsLocked(cell) && (item->IsCollectable() || item->IsGiftBag())) {
                Note("collect " + item->Id());
                TapTwice(cell);
                return true;
            }
        }
        return false;
    }

    // A producer of a line an order wants; out of energy the tap brings the energy popup.
    bool ProduceTowardOrders()
    {
        auto& game = Installer();
        const auto& board = game.Board().GetBoard();
        if (!board.TryGetFirstEmptySlot())
            return false;
        // Serves as a set of the wanted lines; the level does not matter, since a tools_1 can be
        // merged up to a wanted tools_4.
        std::map<std::string, bool> lines;
        for (const auto& [id, count] : Wanted())
            lines[Line(id)] = true;
        // Set after the energy popup was declined. During the rest a producer that costs more than
        // the energy at hand is skipped, as tapping it would only bring the popup back; outside
        // the rest that tap is made on purpose.
        const bool resting = clock.RealtimeSinceStartup() < restUntil_;
        for (std::int32_t i = 0; i < 63; ++i) {
            const Cell cell { i % 7, i / 7 };
            const auto& item = board.Item(cell);
            if (!item || board.IsLocked(cell) || !item->IsProducer() || !item->IsActive() || !item->HasCharge())
                continue;
            const auto& config = item->Config();
            // The active producer is used where there is one, else the passive one. The IsProducer
            // check above is what lets the chosen one be read without a test for null.
            const auto& producer = config.ActiveProducer ? config.ActiveProducer : config.PassiveProducer;
            const bool free = producer->EnergyCost == 0;
            if (!free && resting && game.Player().Energy.Value() < producer->EnergyCost)
                continue;
            // A producer that costs nothing is used whatever it makes; one that costs energy must
            // make at least one item of a wanted line.
            bool useful = free;
            for (const auto& produced : producer->ProduceList)
                useful = useful || lines.contains(Line(produced.Id));
            if (!useful)
                continue;
            Note("produce " + item->Id());
            TapTwice(cell);
            return true;
        }
        return false;
    }

    // A tap selects, the next one on the selected item uses it.
    void TapTwice(Cell cell)
    {
        // An item that is already selected gets a single tap, because one more would use it a
        // second time.
        auto& input = *Top<ScreenHUD>()->inputController;
        if (input.SelectedCell() != cell)
            Tap(CellCentre(cell));
        Tap(CellCentre(cell));
        RunFrames(10, 1.0 / 30);
    }

    // The out-of-energy popup: its free energy, its video, else a rest until energy came back.
    void TakeEnergy(ScreenPopupBuyEnergy& popup)
    {
        if (popup.videoIconContainer->ActiveInHierarchy()) {
            Note("watch the video");
            Click(popup.videoButton->GetGameObject());
            // Waits for the advert to begin. From then on Ready stays false until it is over, and
            // Move only lets time pass. If it does not begin in time, the popup is simply met
            // again on a later move.
            RunReal([] { return engine::AdsMediationSdk::Instance().Playing().has_value(); }, 5);
        } else if (Installer().GetShop().IsEnergyFree()) {
            Note("free energy");
            Click(popup.buyButton->GetGameObject());
        } else {
            Note("rest");
            PressBack();
            // For the next 240 s of the clock the board is played without producers it cannot pay
            // for.
            restUntil_ = clock.RealtimeSinceStartup() + 240;
        }
        RunFrames(10, 1.0 / 20);
    }

    // ---- The lobby -----------------------------------------------------------------------------

    void PlayLobby(MetagameScreen& lobby)
    {
        // While the lobby is the goal, the play button is not pressed even if no order is ready
        // yet; the player stays and looks again.
        if (goal_ == Goal::Lobby) {
            // A story order ready on the board is completed from its button over the postcard.
            for (auto* button : lobby.OrderButtons())
                if (button->Order && !button->Order->AllTasksCompleted() && button->Order->CurrentTask().IsReady()
                    && button->GetGameObject().ActiveInHierarchy() && !button->IsOffScreen()) {
                    Note("lobby order " + button->Id);
                    Click(button->button->GetGameObject());
                    RunFrames(10, 1.0 / 20);
                    return;
                }
            RunFrames(10, 1.0 / 20);
            return;
        }
        Press("play", "MetagameScreen/PlayButton");
    }

    // ---- Errands -------------------------------------------------------------------------------

    static int StoryOrdersDone()
    {
        // Counts orders whose tasks are all done, on the current postcard only, and gives 0 when
        // there is none.
        const auto& postcard = Installer().Album().CurrentPostcard();
        int done = 0;
        if (postcard)
            for (const auto& order : postcard->StoryOrders())
                done += order->AllTasksCompleted() ? 1 : 0;
        return done;
    }
    static bool ReadyStoryOrder()
    {
        const auto& postcard = Installer().Album().CurrentPostcard();
        if (postcard)
            for (const auto& order : postcard->GetCurrentStoryOrders())
                if (!order->AllTasksCompleted() && order->CurrentTask().IsReady())
                    return true;
        return false;
    }

    // The price of the shop's gems in coins.
    static std::int32_t CoinsPrice()
    {
        // Gives the price of the first gems product sold for coins, with any fraction cut off. The
        // result is 0 when the products are not there yet or none has such a price, and the caller
        // then goes straight to the gems tab.
        for (const auto& product : Installer().GetShop().GemsProducts().value_or(std::vector<ShopProduct> {}))
            if (product.Price().Currency == ShopPriceConfig::CurrencyCoins)
                return static_cast<std::int32_t>(product.Price().Value);
        return 0;
    }

    static UITopBar& TopBar() { return *engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>(); }

    // From the game screen's coins counter to the tab, and a tap on the first price of the currency.
    bool Buy(ShopTab tab, std::string_view currency)
    {
        // One move per call: from the board into the shop, then to the right tab, then onto a
        // price. On any other screen it returns false, which lets Move clear the way.
        if (Top<ScreenHUD>()) {
            Note("open the shop");
            Click(TopBar().coinsResourcePresenter->GetGameObject());
            RunFrames(10, 1.0 / 20);
            return true;
        }
        auto* shop = Top<ShopScreen>();
        if (!shop)
            return false;
        if (shop->Category() != tab) {
            for (const auto& top : shop->topTabs)
                if (top.Tab == tab) {
                    Note("shop tab " + std::to_string(static_cast<int>(tab)));
                    Click(top.Button->GetGameObject());
                }
            RunFrames(10, 1.0 / 20);
            return true;
        }
        for (auto* tile : shop->productsContainer->GetGameObject().GetComponentsInChildren<ShopItemPresenter>()) {
            const auto* product = tile->Product();
            // Tiles already marked for destruction can still be found under the container, so they
            // are passed over, as are prices that are hidden or outside the screen.
            if (!product || product->Price().Currency != currency || tile->GetGameObject().IsDestroyRequested()
                || !tile->priceButton->GetGameObject().ActiveInHierarchy()
                || !OnScreen(tile->priceButton->GetGameObject()))
                continue;
            Note("buy for " + std::string(currency));
            Click(tile->priceButton->GetGameObject());
            RunFrames(20, 1.0 / 20);
            return true;
        }
        // Still returns true when nothing could be bought, because false would let Move press the
        // back key and leave the shop.
        RunFrames(10, 1.0 / 20);
        return true;
    }

    // A press on the path while the screen is on top.
    template <class TScreen> bool Open(const std::string& path)
    {
        // On another screen nothing is pressed and false hands the turn to Move, so the caller
        // need not know the way to TScreen.
        if (!Top<TScreen>())
            return false;
        Press("open", path);
        return true;
    }
    // The back key while the screen is on top.
    template <class TScreen> bool Back()
    {
        if (!Top<TScreen>())
            return false;
        Note("back from " + TopName());
        PressBack();
        RunFrames(10, 1.0 / 20);
        return true;
    }

    // ---- Record --------------------------------------------------------------------------------

    void Note(const std::string& move)
    {
        // Keeps the last 12 moves, dropping the oldest, so a failure message shows how the player
        // got stuck without listing the whole road.
        moves_.push_back(move);
        if (moves_.size() > 12)
            moves_.erase(moves_.begin());
    }
    std::string Moves() const
    {
        std::string all;
        for (const auto& move : moves_)
            all += "\n  " + move;
        return all;
    }
    static std::string TopName()
    {
        const auto& stack = App().Navigation().Stack();
        return stack.empty() || !stack.back() ? std::string("nothing") : stack.back()->GetGameObject().Name();
    }

    // The running number keeps the files in the order of the steps, and spaces become underscores:
    // the third step, "order lesson", is written as 03-order_lesson.png.
    void Picture(const std::string& step)
    {
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", ++pictures_);
        std::string name = number + step;
        for (auto& c : name)
            if (c == ' ')
                c = '_';
        engine::DrawList list;
        // The layout is brought up to date before the draw list is built, so the picture shows the
        // objects where they stand now.
        ui.Layout();
        ui.BuildDrawList(list, engine::Camera::Main());
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        const auto written = std::filesystem::path(LUMVALE_BINARY_DIR) / "play-through" / (name + ".png");
        // The test removes this folder at its start, so the first picture has to create it again.
        std::filesystem::create_directories(written.parent_path());
        EXPECT_TRUE(renderer.SavePng(written)) << written;
    }

    // Play completes orders on the board and leaves the lobby for it; Lobby goes back from the
    // board and stays in the lobby.
    enum class Goal { Play, Lobby };
    Goal goal_ = Goal::Play;
    const UIScreenWithoutIntent* lastTop_ = nullptr;
    std::vector<std::string> moves_;
    int pictures_ = 0;
    // A time on the manual clock. At 0 no rest is on, so the first lack of energy does bring up
    // the popup.
    double restUntil_ = 0;
};

// The steps build on one another: each is played on from where the one before ended, so a step
// that is not reached ends the test.
TEST_F(PlayThroughSlowTest, ANewPlayerGoesFromConsentThroughTheLessonsOrdersAndShopToTheSettings)
{
    // Clears the pictures of an earlier run, which could otherwise be taken for steps of this one.
    std::filesystem::remove_all(std::filesystem::path(LUMVALE_BINARY_DIR) / "play-through");
    scenes.LoadScene(GameSceneName);
    RunFrames(1);
    ASSERT_TRUE(RunReal([] { return engine::GameObject::Find("LumvaleApplication") != nullptr; }));
    auto& game = Installer();
    auto& player = game.Player();

    bool consentShown = false;
    // Remembers that the consent screen was seen. Its absence alone would also hold before it had
    // come up, and the step would end without an answer given.
    const auto consented = [&] {
        consentShown = consentShown || Top<GDPRScreen>() != nullptr;
        return consentShown && !Top<GDPRScreen>();
    };
    ASSERT_TRUE(Reach("consent", consented, 300));
    const auto onTheBoard = [] { return Top<ScreenHUD>() != nullptr || Top<TutorialScreen>() != nullptr; };
    ASSERT_TRUE(Reach("opening", onTheBoard, 300));
    const auto orderLesson = [&] { return player.IsTutorialCompleted(TutorialType::Order); };
    ASSERT_TRUE(Reach("order lesson", orderLesson));
    const auto levelTwo = [&] { return player.Level() >= 2; };
    ASSERT_TRUE(Reach("level up", levelTwo, 3000));

    // A story order ready on the board is taken to the lobby and completed from its button there.
    const auto storyDone = StoryOrdersDone();
    const auto lobbyOrder = [&] { return StoryOrdersDone() > storyDone; };
    // Only sets the direction and returns false, so Move still makes the move. As it is asked
    // again before each move, the player heads for the lobby once a story order is ready and turns
    // back to the board if none is.
    const auto toTheLobbyWhenReady = [&] {
        goal_ = ReadyStoryOrder() ? Goal::Lobby : Goal::Play;
        return false;
    };
    ASSERT_TRUE(Reach("lobby order", lobbyOrder, 3000, toTheLobbyWhenReady));
    // The act may have left the goal on Lobby, and unlocking the shop needs play on the board
    // again.
    goal_ = Goal::Play;

    const auto shopUnlocked = [&] { return player.IsGatedFeatureUnlocked(GatedFeature::Shop); };
    ASSERT_TRUE(Reach("shop unlocked", shopUnlocked, 6000));
    // Coins bought with gems, then, once they reach its price, gems bought with coins.
    const auto gems = player.Gems.Value();
    const auto boughtWithGems = [&] { return player.Gems.Value() < gems; };
    ASSERT_TRUE(Reach("shop buy with gems", boughtWithGems, 120, [&] { return Buy(ShopTab::Coins, "gems"); }));
    // Empty until the coins suffice, which keeps the goal from holding while coins are still being
    // bought. With a price of 100 and 40 coins the player buys more with gems; at 120 that amount
    // is stored, and the step ends once the coins fall below it.
    std::optional<std::int32_t> coinsBefore;
    const auto boughtWithCoins = [&] { return coinsBefore && player.Coins.Value() < *coinsBefore; };
    const auto buyWithCoins = [&] {
        if (player.Coins.Value() < CoinsPrice())
            return Buy(ShopTab::Coins, "gems");
        if (!coinsBefore)
            coinsBefore = player.Coins.Value();
        return Buy(ShopTab::Gems, "coins");
    };
    ASSERT_TRUE(Reach("shop buy with coins", boughtWithCoins, 300, buyWithCoins));
    const auto backOnTheBoard = [] { return Top<ScreenHUD>() != nullptr; };
    ASSERT_TRUE(Reach("shop closed", backOnTheBoard, 60, [&] { return Back<ShopScreen>(); }));

    ASSERT_TRUE(Reach(
        "settings", [] { return Top<SettingsScreen>() != nullptr; }, 60,
        [&] { return Open<ScreenHUD>("UITopBar/SettingsButton"); }));
    ASSERT_TRUE(Reach("settings closed", backOnTheBoard, 60, [&] { return Back<SettingsScreen>(); }));
    // No act is needed for the last step: with this goal the board's own rule presses the back key
    // towards the lobby.
    goal_ = Goal::Lobby;
    ASSERT_TRUE(Reach(
        "lobby", [] { return Top<MetagameScreen>() != nullptr; }, 60));
}

} // namespace
