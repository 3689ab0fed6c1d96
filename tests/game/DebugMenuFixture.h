/*
 * Drives the debug menu through taps and gives tests short helpers for it. The fixture starts with
 * the server flag off and the debug build on, so the init answer built with WithDebugBlock()
 * decides whether the button shows. OpenMenu() goes through OpenSettings() from the lobby;
 * Press(), Enter() and Switch() then find a row by the start of its label and act on its view. The
 * flags and the quit request are process-wide, so the destructor resets them for the next test.
 */
#pragma once

// The debug menu as a developer reaches it: the lobby's settings, then the Debug button.
#include "PlayedGameFixture.h"

#include "extras/DebugListView.h"
#include "extras/DebugMenuScreen.h"
#include "extras/SettingsScreen.h"
#include "game/LumvaleApplication.h"
#include "platform/device/QuitRequest.h"
#include "platform/device/SecureStore.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/InputField.h"
#include "screenkit/OrvaniButton.h"
#include "services/server/GameServer.h"
#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace gametest {

namespace debug = orvani::ui::debugelements;

// The init answer's debug block, over other options.
inline testsupport::LoopbackGameServer::Options WithDebugBlock(
    bool enabled, testsupport::LoopbackGameServer::Options options = {})
{
    options.content["debug"] = { { "enabled", enabled } };
    return options;
}

// The cell of the menu that shows the entry whose label (or label format) starts with text.
inline debug::ElementView* DebugMenuCell(DebugMenuScreen& menu, const std::string& text)
{
    for (auto* cell : menu.listView->Cells()) {
        const auto& model = *cell->Model();
        std::string label;
        if (auto* labelled = dynamic_cast<debug::BaseElementModelWithLabelText*>(model.get()))
            label = labelled->LabelText();
        else if (auto* plain = dynamic_cast<debug::Label*>(model.get()))
            label = plain->LabelTextFormat;
        // rfind with position 0 tests for a prefix. The first match wins, so pass enough of the
        // label to tell entries apart; an entry of neither type has an empty label and matches
        // empty text alone.
        if (label.rfind(text, 0) == 0)
            return cell;
    }
    return nullptr;
}

class DebugMenuFixture : public PlayedGameFixture {
protected:
    explicit DebugMenuFixture(testsupport::LoopbackGameServer::Options options)
        : PlayedGameFixture(std::move(options))
    {
        LumvaleApplication::ServerDebugEnabled = false;
        LumvaleApplication::DebugBuild = true;
    }
    ~DebugMenuFixture() override
    {
        LumvaleApplication::ServerDebugEnabled = false;
        LumvaleApplication::DebugBuild = savedBuild_;
        // Takes a quit that a test may have caused, so it is not still pending in the next one.
        engine::QuitRequest::Current().Take();
    }

    SettingsScreen* OpenSettings()
    {
        if (!ReachLobby())
            return nullptr;
        RunFrames(40);
        Click("SettingsButton");
        return WaitForTop<SettingsScreen>();
    }

    DebugMenuScreen* OpenMenu()
    {
        // Null means that the settings did not open or the button is hidden, so a test that
        // expects the menu must check for it.
        auto* settings = OpenSettings();
        if (!settings || !settings->debugButton->ActiveInHierarchy())
            return nullptr;
        Click("SettingsScreen/DebugButton");
        return WaitForTop<DebugMenuScreen>();
    }

    static debug::ElementView* CellOf(DebugMenuScreen& menu, const std::string& text)
    {
        return DebugMenuCell(menu, text);
    }

    void Press(DebugMenuScreen& menu, const std::string& label)
    {
        auto* cell = CellOf(menu, label);
        ASSERT_NE(cell, nullptr) << label;
        cell->buttonView->button->Press();
        RunFrames(1);
    }

    void Enter(DebugMenuScreen& menu, const std::string& label, const std::string& text)
    {
        auto* cell = CellOf(menu, label);
        ASSERT_NE(cell, nullptr) << label;
        auto* field = cell->inputFieldView->inputField;
        field->Focus();
        field->SetText(text);
        // Ends the edit as leaving the field would, so that the entry handles the text.
        engine::InputField::EndFocusedEdit();
        RunFrames(1);
    }

    void Switch(DebugMenuScreen& menu, const std::string& label)
    {
        auto* cell = CellOf(menu, label);
        ASSERT_NE(cell, nullptr) << label;
        auto* toggle = cell->toggleView->toggle;
        // Flips whatever state the toggle is in; it does not set a given one.
        toggle->SetIsOn(!toggle->IsOn());
        RunFrames(1);
    }

    void ExpectGolden(const std::string& name)
    {
        RunFrames(30);
        engine::DrawList list;
        ui.BuildDrawList(list);
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        testsupport::ExpectMatchesGolden(
            renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden" / (name + ".png"));
    }

    static std::optional<std::string> StoredToken()
    {
        // Opens the default store file anew instead of asking the running game for its token.
        return engine::SecureStore(engine::SecureStore::DefaultFile()).Get(orvani::GameServer::TokenKey);
    }

private:
    // Initialised before the constructor body changes DebugBuild, so it holds the earlier value
    // that the destructor restores.
    bool savedBuild_ = LumvaleApplication::DebugBuild;
};

} // namespace gametest
