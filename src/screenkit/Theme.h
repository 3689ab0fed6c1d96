#pragma once

#include "platform/render/Color.h"

namespace lumvale {

// The look the screens share: one palette, one type scale and one spacing step, so a screen names
// the role of a colour or size and a change of look is made here.
struct Theme {
    struct Palette {
        // Buttons that act; a switch that is on; a ring that fills as an order goes.
        static engine::Color Action() { return engine::Color::FromBytes(76, 160, 92); }
        // A switch that is off, a control that cannot act, a tile sold out, a locked item.
        static engine::Color Idle() { return engine::Color::FromBytes(150, 150, 150); }
        // Panels and notices laid over a scene.
        static engine::Color Paper() { return engine::Color::FromBytes(250, 242, 226); }
        // A message card over a scene, which lets the scene show faintly through.
        static engine::Color Sheet() { return engine::Color::FromBytes(250, 242, 226, 235); }
        // A card that stands out on paper: a postcard, a photograph, a shop tile, a filled sticker.
        static engine::Color Card() { return engine::Color::FromBytes(252, 248, 240); }
        // Laid over what a popup covers.
        static engine::Color Dim() { return engine::Color::FromBytes(0, 0, 0, 150); }
        // Over what a lesson keeps out of reach.
        static engine::Color Lesson() { return engine::Color::FromBytes(0, 0, 0, 110); }
        // Lighter, over a screen that only waits.
        static engine::Color Shade() { return { 0, 0, 0, 0.5f }; }
        // Covers the game whole while consent is asked.
        static engine::Color Curtain() { return engine::Color::FromBytes(30, 40, 56, 235); }
        // Text on paper.
        static engine::Color Ink() { return engine::Color::FromBytes(60, 44, 36); }
        // Where the player types.
        static engine::Color Entry() { return engine::Color::White(); }
        // Text on buttons and bars.
        static engine::Color OnAction() { return engine::Color::White(); }
        // The answer no; a speaker's name tag.
        static engine::Color Accent() { return engine::Color::FromBytes(196, 90, 72); }
        // Words a story's text stresses.
        static engine::Color Stress() { return engine::Color::FromBytes(176, 70, 52); }
        // The counters of the top bar; the bottom bar.
        static engine::Color Bar() { return engine::Color::FromBytes(40, 62, 84, 220); }
        static engine::Color BarTrack() { return engine::Color::FromBytes(20, 30, 40); }
        // The empty part of a bar on paper; a picture still to come.
        static engine::Color Track() { return engine::Color::FromBytes(214, 206, 192); }
        // The empty part of a bar on a row or card, and its filled part.
        static engine::Color Trough() { return engine::Color::FromBytes(200, 188, 170); }
        static engine::Color Fill() { return engine::Color::FromBytes(120, 200, 120); }
        // How far a save has come; a debug slider's filled part.
        static engine::Color SaveProgress() { return engine::Color::FromBytes(92, 170, 220); }
        static engine::Color SliderFill() { return engine::Color::FromBytes(110, 170, 90); }
        // Something under way (a postcard begun, the other save's progress).
        static engine::Color Progress() { return engine::Color::FromBytes(120, 200, 255); }
        // The energy tick's ring over its icon.
        static engine::Color Tick() { return engine::Color::FromBytes(255, 230, 120, 110); }
        static engine::Color Gain() { return engine::Color::FromBytes(90, 200, 90); }
        static engine::Color Loss() { return engine::Color::FromBytes(220, 80, 70); }
        // The lobby's ground while its scene loads.
        static engine::Color Ground() { return engine::Color::FromBytes(222, 176, 120); }
        // The game screen's ground around the board.
        static engine::Color Field() { return engine::Color::FromBytes(96, 140, 110); }
        // The start and download screens' ground, and the track of a bar on it.
        static engine::Color Splash() { return engine::Color::FromBytes(52, 94, 140); }
        static engine::Color SplashTrack() { return engine::Color::FromBytes(30, 56, 86); }
        // Rows and insets on paper; text that steps back.
        static engine::Color Row() { return engine::Color::FromBytes(236, 224, 200); }
        static engine::Color Inset() { return engine::Color::FromBytes(222, 210, 186); }
        static engine::Color Faint() { return engine::Color::FromBytes(120, 104, 90); }
        // The ground of a scrolled list on paper.
        static engine::Color Well() { return engine::Color::FromBytes(244, 236, 218); }
        // A line between the rows of a list.
        static engine::Color Divider() { return engine::Color::FromBytes(200, 176, 150); }
        // Behind a moment the whole screen is given to (a level gained, rewards, a postcard done).
        static engine::Color Stage() { return engine::Color::FromBytes(40, 30, 60, 220); }
        // Between two scenes of a story, while time passes.
        static engine::Color Interlude() { return engine::Color::FromBytes(24, 20, 32, 220); }
        // The currencies' marks beside a price.
        static engine::Color GemsMark() { return engine::Color::FromBytes(90, 200, 120); }
        static engine::Color CoinsMark() { return engine::Color::FromBytes(240, 190, 60); }
        // A short notice over the board ("The board is full").
        static engine::Color Notice() { return engine::Color::FromBytes(60, 48, 40, 230); }
        // A count that asks to be seen (a pile's quantity, a special offer's tag).
        static engine::Color Badge() { return engine::Color::FromBytes(210, 70, 60); }
        // The tutorial's hand and arrow.
        static engine::Color HandSkin() { return engine::Color::FromBytes(255, 224, 196); }
        static engine::Color HandOutline() { return engine::Color::FromBytes(90, 60, 40); }
        static engine::Color Arrow() { return engine::Color::FromBytes(255, 196, 40); }
        // A panel that hands out a present (thanks for updating).
        static engine::Color Present() { return engine::Color::FromBytes(196, 150, 110); }

        // An order's parts: partly there, ready to hand in, handed in; an order ready to claim.
        static engine::Color Partial() { return engine::Color::FromBytes(246, 222, 150); }
        static engine::Color Ready() { return engine::Color::FromBytes(170, 226, 150); }
        static engine::Color Done() { return engine::Color::FromBytes(96, 170, 96); }
        static engine::Color Claim() { return engine::Color::FromBytes(240, 190, 60); }
        // What is ready to collect or speaking stands out in this.
        static engine::Color Highlight() { return engine::Color::FromBytes(255, 236, 170); }
        // Behind an expert's face on the carousel.
        static engine::Color Portrait() { return engine::Color::FromBytes(214, 196, 170); }
        // The order button's face over the lobby's scene.
        static engine::Color Float() { return engine::Color::FromBytes(255, 255, 255, 230); }

        // Stickers: one still to place, the one the player stands on.
        static engine::Color Sticker() { return engine::Color::FromBytes(255, 226, 140); }
        static engine::Color StickerCurrent() { return engine::Color::FromBytes(255, 190, 120); }
        // A postcard: completed, locked over, and the badge that unlocks it.
        static engine::Color Completed() { return engine::Color::FromBytes(140, 206, 120); }
        static engine::Color Locked() { return engine::Color::FromBytes(60, 48, 40, 150); }
        static engine::Color Unlock() { return engine::Color::FromBytes(230, 96, 80); }
        // A new postcard among rewards.
        static engine::Color NewPostcard() { return engine::Color::FromBytes(196, 120, 150); }
        // The party's picture until its art loads; the flash when the postcard is done.
        static engine::Color Party() { return engine::Color::FromBytes(120, 110, 130); }
        static engine::Color Flash() { return engine::Color::White(); }
        // The sparks over a postcard's scene.
        static engine::Color Sparkle() { return engine::Color::FromBytes(255, 226, 120); }
        // The album's cover, its tabs (one shown and the rest), the seam under a tab, its icons.
        static engine::Color Album() { return engine::Color::FromBytes(196, 132, 84); }
        static engine::Color AlbumTab() { return engine::Color::FromBytes(214, 150, 96); }
        static engine::Color AlbumSeam() { return engine::Color::FromBytes(150, 100, 60); }
        static engine::Color AlbumIcon() { return engine::Color::FromBytes(40, 96, 52); }
        // The mark under a chosen tab and the rest.
        static engine::Color Chosen() { return engine::Color::FromBytes(255, 214, 90); }
        static engine::Color NotChosen() { return engine::Color::FromBytes(90, 90, 90); }
        // The characters' cards by their group.
        static engine::Color Family() { return engine::Color::FromBytes(236, 150, 170); }
        static engine::Color Experts() { return engine::Color::FromBytes(110, 170, 230); }
        static engine::Color Clients() { return engine::Color::FromBytes(150, 200, 120); }
        // A character who is not speaking, and the ground behind them.
        static engine::Color Silent() { return engine::Color::FromBytes(200, 200, 200); }
        static engine::Color SilentGround() { return engine::Color::FromBytes(140, 140, 150); }

        // The shop's grounds (the first design and the second), a special tile, an offer's tag,
        // a stock count and where more offers will stand.
        static engine::Color Shop() { return engine::Color::FromBytes(120, 84, 60); }
        static engine::Color ShopAlternate() { return engine::Color::FromBytes(70, 110, 160); }
        static engine::Color Special() { return engine::Color::FromBytes(244, 222, 180); }
        static engine::Color Offer() { return engine::Color::FromBytes(230, 110, 40); }
        static engine::Color Stock() { return engine::Color::FromBytes(70, 120, 200); }
        static engine::Color ComingOffers() { return engine::Color::FromBytes(240, 200, 120); }
        // An advert standing in for the vendor's.
        static engine::Color Advert() { return { 0.1f, 0.12f, 0.2f, 1 }; }

        // The board's overlays: a chosen item's frame, a merge it could make, the bursts of a merge
        // and of an item sent to the inventory, a lock, a producer's glow.
        static engine::Color Selection() { return engine::Color::FromBytes(255, 206, 64); }
        static engine::Color MergePreview() { return engine::Color::FromBytes(120, 220, 120); }
        static engine::Color MergeBurst() { return engine::Color::FromBytes(255, 255, 255, 200); }
        static engine::Color InventoryBurst() { return engine::Color::FromBytes(180, 230, 255, 200); }
        static engine::Color LockShade() { return engine::Color::FromBytes(70, 60, 52, 150); }
        static engine::Color Glow() { return engine::Color::FromBytes(255, 230, 120, 90); }
        // A producer's charge ring over its dark back; the trail of a flying item.
        static engine::Color RingBack() { return engine::Color::FromBytes(60, 50, 44, 200); }
        static engine::Color Charge() { return engine::Color::FromBytes(120, 220, 120); }
        static engine::Color Trail() { return engine::Color::FromBytes(255, 244, 200, 120); }
        // The frame rate in a corner, over anything.
        static engine::Color Meter() { return engine::Color::FromBytes(0, 255, 0); }
    };

    // Text sizes in canvas units of the 1080-wide reference.
    struct Type {
        // The game's name on the start screen; the level just reached.
        static constexpr float Display = 160;
        // The game's name while a postcard downloads.
        static constexpr float Brand = 120;
        // A number standing on its own (a level); the frame rate.
        static constexpr float Figure = 72;
        // A popup's heading.
        static constexpr float Heading = 64;
        // A big panel's heading (the inventory, the notifications).
        static constexpr float Header = 60;
        static constexpr float Title = 56;
        // A popup's one message.
        static constexpr float Message = 52;
        // A line that leads a panel (a lesson, a thank-you, a price to pay).
        static constexpr float Lead = 48;
        static constexpr float Body = 44;
        static constexpr float Counter = 40;
        static constexpr float Label = 36;
        // A button's label where room is short; a count on a small tile.
        static constexpr float Compact = 34;
        // An amount or a price on a small control.
        static constexpr float Amount = 30;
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
