#pragma once

#include "platform/render/Color.h"

namespace lumvale {

// The look the screens share: one palette, one type scale and one spacing step, so a screen names
// the role of a colour or size and a change of look is made here.
struct Theme {
    struct Palette {
        // Buttons that act; a switch that is on.
        static engine::Color Action() { return engine::Color::FromBytes(76, 160, 92); }
        // A switch that is off, a control that cannot act.
        static engine::Color Idle() { return engine::Color::FromBytes(150, 150, 150); }
        // Panels and notices laid over a scene.
        static engine::Color Paper() { return engine::Color::FromBytes(250, 242, 226); }
        // Laid over what a popup covers.
        static engine::Color Dim() { return engine::Color::FromBytes(0, 0, 0, 150); }
        // Text on paper.
        static engine::Color Ink() { return engine::Color::FromBytes(60, 44, 36); }
        // Text on buttons and bars.
        static engine::Color OnAction() { return engine::Color::White(); }
        // The counters of the top bar.
        static engine::Color Bar() { return engine::Color::FromBytes(40, 62, 84, 220); }
        static engine::Color BarTrack() { return engine::Color::FromBytes(20, 30, 40); }
        // The empty part of a bar on paper.
        static engine::Color Track() { return engine::Color::FromBytes(214, 206, 192); }
        static engine::Color Progress() { return engine::Color::FromBytes(120, 200, 255); }
        // The energy tick's ring over its icon.
        static engine::Color Tick() { return engine::Color::FromBytes(255, 230, 120, 110); }
        static engine::Color Gain() { return engine::Color::FromBytes(90, 200, 90); }
        static engine::Color Loss() { return engine::Color::FromBytes(220, 80, 70); }
        // The lobby's ground while its scene loads.
        static engine::Color Ground() { return engine::Color::FromBytes(222, 176, 120); }
        // Rows and insets on paper; text that steps back.
        static engine::Color Row() { return engine::Color::FromBytes(236, 224, 200); }
        static engine::Color Inset() { return engine::Color::FromBytes(222, 210, 186); }
        static engine::Color Faint() { return engine::Color::FromBytes(120, 104, 90); }
        // Behind a moment the whole screen is given to (a level gained).
        static engine::Color Stage() { return engine::Color::FromBytes(40, 30, 60, 220); }
        // The currencies' marks beside a price.
        static engine::Color GemsMark() { return engine::Color::FromBytes(90, 200, 120); }
        static engine::Color CoinsMark() { return engine::Color::FromBytes(240, 190, 60); }
        // A short notice over the board ("The board is full").
        static engine::Color Notice() { return engine::Color::FromBytes(60, 48, 40, 230); }
        // A count that asks to be seen (a pile's quantity).
        static engine::Color Badge() { return engine::Color::FromBytes(210, 70, 60); }
        // The tutorial's hand and arrow.
        static engine::Color HandSkin() { return engine::Color::FromBytes(255, 224, 196); }
        static engine::Color HandOutline() { return engine::Color::FromBytes(90, 60, 40); }
        static engine::Color Arrow() { return engine::Color::FromBytes(255, 196, 40); }
    };

    // Text sizes in canvas units of the 1080-wide reference.
    struct Type {
        // A number standing on its own (a level).
        static constexpr float Figure = 72;
        static constexpr float Title = 56;
        static constexpr float Counter = 40;
        static constexpr float Body = 44;
        static constexpr float Label = 36;
        static constexpr float Small = 26;
        static constexpr float Caption = 24;
        // No text shrinks below this to fit its box.
        static constexpr float Least = 18;
    };

    struct Spacing {
        static constexpr float Small = 8;
        static constexpr float Medium = 16;
        static constexpr float Large = 24;
    };

    struct Buttons {
        static constexpr float LabelSize = Type::Body;
        // Room the label leaves at each side of its button.
        static constexpr float LabelInset = Spacing::Small;
    };
};

} // namespace lumvale
