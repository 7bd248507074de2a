/*
 * Drives two skinned buttons through a simulated dialog and checks which face they paint, who
 * holds the mouse capture and which commands come out. The fixture registers one-colour bitmaps,
 * lets the dialog attach the buttons to its controls, and then loads the faces. The cases send
 * mouse, focus and activation events to the dialog, run the pending paints and read a pixel back,
 * whose colour tells the face. Hover and capture are checked separately, because some events
 * change one without the other.
 */
#include "platform/dialog_template.h"
#include "platform/sim/cursors.h"
#include "platform/sim/resources.h"
#include "tests/ui/ui_test_helpers.h"
#include "ui/bitmap_btn.h"
#include "ui/dialog_window.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace ui {
namespace {

using platform::MakeColour;
using platform::Point;
using testing::SamePixels;
using testing::SolidImage;

// The first two ids go to skinned buttons. The third stays a plain control, so that something in
// the dialog can still take the focus when it opens.
constexpr int kLeftId = 1;
constexpr int kRightId = 2;
constexpr int kPlainId = 3;

// Two buttons side by side with a gap, 96 x 34 pixels each at the default dialog units, and a
// plain button below them.
constexpr platform::DialogControl kControls[] = {
    {.id = kLeftId,
     .kind = platform::ControlKind::PushButton,
     .rect = {8, 8, 64, 21},
     .defaultButton = true},
    {.id = kRightId, .kind = platform::ControlKind::PushButton, .rect = {72, 8, 64, 21}},
    {.id = kPlainId, .kind = platform::ControlKind::PushButton, .rect = {8, 40, 64, 21}},
};
// Dialog units become pixels at 3/2 across and 13/8 down: 8 gives 12 and 13, 64 gives 96, and 21
// gives 34.125, cut to 34.
constexpr platform::DialogTemplate kTemplate{
    .id = 500, .width = 160, .height = 80, .controls = kControls};

// Client pixels of the buttons: left (12, 13)-(108, 47), right (108, 13)-(204, 47).
constexpr Point kOnLeft{40, 30};
// The buttons meet at x = 108, so a move from kOnLeft to here can go straight from one to the
// other.
constexpr Point kOnRight{150, 30};
// A second point on the same button, for the move after the one that ends the neighbour's capture.
constexpr Point kOnRightAgain{151, 31};
// Below the skinned buttons, which end at y = 47, and above the plain one, which starts at 40
// units or 65 pixels, so no control lies here.
constexpr Point kBetween{60, 55};

// The four colours differ from one another, so one pixel is enough to tell which face was painted.
const platform::Colour kNormal = MakeColour(200, 0, 0);
const platform::Colour kHover = MakeColour(0, 200, 0);
const platform::Colour kPressed = MakeColour(0, 0, 200);
const platform::Colour kDisabled = MakeColour(90, 90, 90);

// The product is taken in 32 bits before the cast, so both sizes must be non-negative and their
// product must fit; 96 x 34 gives 3264 pixels.
platform::Bitmap SolidBitmap(std::int32_t width, std::int32_t height, platform::Colour colour) {
    platform::Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<std::size_t>(width * height), colour);
    return bitmap;
}

// A dialog that hands its two side-by-side buttons to skinned buttons.
class TwoButtonDialog : public DialogWindow {
public:
    // The dialog keeps references, so both buttons must exist before it does.
    TwoButtonDialog(CBitmapBtn& left, CBitmapBtn& right)
        : DialogWindow(kTemplate, nullptr), left_(left), right_(right) {}

    // Ids in order of arrival. Comparing the whole vector also shows that no extra command came.
    std::vector<int> commands;

protected:
    // Create reaches this override, and from then on the two buttons stand for the template's
    // controls with these ids.
    void DoDataExchange() override {
        AttachControl(kLeftId, left_);
        AttachControl(kRightId, right_);
    }
    // The base class handler is not called, so a click leaves an entry here and the base class
    // does nothing with it.
    void OnCommand(int controlId) override { commands.push_back(controlId); }

private:
    CBitmapBtn& left_;
    CBitmapBtn& right_;
};

// The cases below drive the fixture from outside, so its parts are public.
class BitmapBtnTest : public ::testing::Test {
public:
    // The order matters: the buttons take the resources and cursors, the dialog takes the buttons,
    // Create attaches them, and the faces are loaded last.
    explicit BitmapBtnTest(bool hasHandCursor = true) : cursors(hasHandCursor) {
        resources.AddBitmap(10, SolidBitmap(96, 34, kNormal));
        resources.AddBitmap(11, SolidBitmap(96, 34, kHover));
        resources.AddBitmap(12, SolidBitmap(96, 34, kPressed));
        resources.AddBitmap(13, SolidBitmap(96, 34, kDisabled));
        left = std::make_unique<CBitmapBtn>(resources, cursors);
        right = std::make_unique<CBitmapBtn>(resources, cursors);
        dialog = std::make_unique<TwoButtonDialog>(*left, *right);
        dialog->Create({});
        LoadFaces(*left);
        LoadFaces(*right);
    }

    // The ids are the normal, hover, pressed and disabled face, in that order. Loading also drops
    // this button's hover and releases the capture, whichever button holds it; some cases rely on
    // that.
    void LoadFaces(CBitmapBtn& button) { button.LoadBitmaps(10, 11, 12, 13); }

    // The colour the button shows after the pending paints.
    platform::Colour Face(CBitmapBtn& button) {
        // The picture keeps its old pixels until the paints have run. This also clears NeedsPaint,
        // which later checks build on.
        dialog->UpdateWindowAndControls();
        // The middle of a 96 x 34 button. It lies inside the 50 x 20 face of the last test too.
        return button.Picture().GetPixelColour(48, 17);
    }

    // leftButton tells the dialog that the button is held during the move; it does not press it.
    void Move(Point point, bool leftButton = false) { dialog->MouseMove(point, {leftButton}); }

    // A failed ASSERT_NE returns from this helper alone, not from the calling test, and does so
    // before EndPaint.
    static void Fill(CBitmapBtn& button, platform::Colour colour) {
        PaintContext* dc = button.BeginPaint();
        ASSERT_NE(dc, nullptr);
        dc->FillRect(button.ClientRect(), colour);
        button.EndPaint();
    }

    // Members are destroyed in reverse order: the dialog first, then the buttons, then the cursors
    // and resources that the buttons were given.
    platform::sim::SimResources resources;
    platform::sim::SimCursors cursors;
    std::unique_ptr<CBitmapBtn> left;
    std::unique_ptr<CBitmapBtn> right;
    std::unique_ptr<TwoButtonDialog> dialog;
};

TEST_F(BitmapBtnTest, TakingOverAButtonMakesItOwnerDrawnWithoutTabStopAndWithAHandCursor) {
    ASSERT_EQ(left->WindowRect(), (platform::Rect{12, 13, 108, 47}));
    EXPECT_TRUE(left->IsOwnerDraw());
    EXPECT_EQ(left->Style() & kStyleTabStop, 0u);
    // The default push style is kept under the owner-draw type.
    EXPECT_EQ(left->Style() & kControlStyleMask, kButtonOwnerDraw | kButtonDefaultPush);
    EXPECT_NE(left->HandCursor(), platform::kDefaultCursor);
    EXPECT_NE(left->HandCursor(), right->HandCursor());
    // The buttons no longer take the focus when the dialog opens; the plain button does.
    EXPECT_EQ(dialog->Focus(), dialog->Control(kPlainId));

    Move(kOnLeft);
    EXPECT_EQ(dialog->Cursor(), left->HandCursor());
    dialog->SetActive(false);
    Move(kBetween);
    EXPECT_EQ(dialog->Cursor(), platform::kDefaultCursor);
}

TEST_F(BitmapBtnTest, TheButtonOwnsItsCursorCopy) {
    // Taken before the reset, since the button cannot be asked for its handle afterwards.
    const platform::CursorHandle cursor = left->HandCursor();
    EXPECT_TRUE(cursors.IsAlive(cursor));
    left.reset();
    EXPECT_FALSE(cursors.IsAlive(cursor));
    EXPECT_EQ(dialog->Control(kLeftId)->Id(), kLeftId); // the dialog keeps the control
}

class BitmapBtnWithoutHandCursorTest : public BitmapBtnTest {
protected:
    // With no hand cursor to copy, the button falls back on the default handle.
    BitmapBtnWithoutHandCursorTest() : BitmapBtnTest(false) {}
};

TEST_F(BitmapBtnWithoutHandCursorTest, TheDefaultCursorShows) {
    EXPECT_EQ(left->HandCursor(), platform::kDefaultCursor);
    Move(kOnLeft);
    EXPECT_EQ(dialog->Cursor(), platform::kDefaultCursor);
    EXPECT_TRUE(left->IsHovering()); // the button lights up all the same
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The steps act on the fixture, and the left button must show the face afterwards.
struct FaceCase {
    const char* name;
    std::function<void(BitmapBtnTest&)> steps;
    platform::Colour face;
};

class BitmapBtnFaceTest : public BitmapBtnTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(BitmapBtnFaceTest, TheStateChoosesTheFace) {
    GetParam().steps(*this);
    EXPECT_EQ(Face(*left), GetParam().face);
}

// The cases settle which state wins. A button disabled before the mouse arrives shows the disabled
// face, while one disabled during a hover keeps the hover face even after another move.
INSTANTIATE_TEST_SUITE_P(
    States, BitmapBtnFaceTest,
    ::testing::Values(FaceCase{"Untouched", [](BitmapBtnTest&) {}, kNormal},
                      FaceCase{"Hovered", [](BitmapBtnTest& t) { t.Move(kOnLeft); }, kHover},
                      FaceCase{"PressedAndHovered",
                               [](BitmapBtnTest& t) {
                                   t.Move(kOnLeft);
                                   t.dialog->LeftButtonDown(kOnLeft, {true});
                               },
                               kPressed},
                      FaceCase{"DisabledThenUnderTheMouse",
                               [](BitmapBtnTest& t) {
                                   t.left->EnableWindow(false);
                                   t.Move(kOnLeft);
                               },
                               kDisabled},
                      FaceCase{"DisabledWhileHovered",
                               [](BitmapBtnTest& t) {
                                   t.Move(kOnLeft);
                                   t.left->EnableWindow(false);
                                   t.Move(kOnLeft);
                               },
                               kHover},
                      FaceCase{"FacesReloadedUnderTheMouse",
                               [](BitmapBtnTest& t) {
                                   t.Move(kOnLeft);
                                   t.LoadFaces(*t.left);
                                   // Loading faces does not ask for a repaint; without this line
                                   // Face would read back the old pixels.
                                   t.left->Invalidate();
                               },
                               kNormal},
                      FaceCase{"FocusLostWhileHovered",
                               [](BitmapBtnTest& t) {
                                   // The click gives the button the focus, which deactivating the
                                   // dialog then takes away. The hover face goes with it although
                                   // the mouse has not moved.
                                   t.dialog->LeftButtonDown(kOnLeft, {true});
                                   t.dialog->LeftButtonUp(kOnLeft, {});
                                   t.Move(kOnLeft);
                                   t.dialog->SetActive(false);
                               },
                               kNormal},
                      FaceCase{"PressBegunOutside",
                               [](BitmapBtnTest& t) {
                                   // The press began on no button, so moves with the mouse button
                                   // held must not light this one up, neither on arrival nor one
                                   // pixel further on.
                                   t.dialog->LeftButtonDown(kBetween, {true});
                                   t.Move(kOnLeft, true);
                                   t.Move({41, 31}, true);
                               },
                               kNormal}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

TEST_F(BitmapBtnTest, HoverHoldsTheCaptureUntilTheMouseLeaves) {
    Move(kOnLeft);
    EXPECT_TRUE(left->IsHovering());
    // The capture lets the button learn that the mouse has left, since moves outside it still
    // reach the holder.
    EXPECT_EQ(dialog->CaptureHolder(), left.get());
    Move({41, 31});
    EXPECT_EQ(dialog->CaptureHolder(), left.get());
    EXPECT_EQ(Face(*left), kHover);

    Move(kBetween);
    EXPECT_FALSE(left->IsHovering());
    EXPECT_EQ(dialog->CaptureHolder(), nullptr);
    EXPECT_EQ(Face(*left), kNormal);

    // Off the window altogether counts as leaving too.
    Move(kOnLeft);
    Move({-30, 30});
    EXPECT_FALSE(left->IsHovering());
    EXPECT_EQ(dialog->CaptureHolder(), nullptr);
}

TEST_F(BitmapBtnTest, MovingStraightOntoTheNeighbourMovesTheHover) {
    Move(kOnLeft);
    ASSERT_EQ(Face(*left), kHover);
    Move(kOnRight);
    EXPECT_FALSE(left->IsHovering());
    EXPECT_EQ(Face(*left), kNormal);
    // The first move there ends the left button's capture; the next one reaches the right one.
    Move(kOnRightAgain);
    EXPECT_TRUE(right->IsHovering());
    EXPECT_EQ(dialog->CaptureHolder(), right.get());
    EXPECT_EQ(Face(*right), kHover);
    EXPECT_EQ(Face(*left), kNormal);
}

TEST_F(BitmapBtnTest, AfterNewFacesTheRestingMouseShowsTheNormalFaceUntilItMoves) {
    Move(kOnLeft);
    // Reading the face also runs the pending paint, so NeedsPaint below reports only what
    // LoadFaces caused.
    ASSERT_EQ(Face(*left), kHover);
    LoadFaces(*left);
    EXPECT_FALSE(left->IsHovering());
    EXPECT_EQ(dialog->CaptureHolder(), nullptr);
    EXPECT_FALSE(left->NeedsPaint()); // new faces do not repaint by themselves
    left->Invalidate();
    EXPECT_EQ(Face(*left), kNormal);
    Move({41, 31});
    EXPECT_EQ(Face(*left), kHover);
}

TEST_F(BitmapBtnTest, ALostCaptureKeepsTheHoverFaceUntilTheMouseMovesOff) {
    Move(kOnLeft);
    // Called for its paint alone: NeedsPaint is clear afterwards, so the true value below comes
    // from the lost capture.
    Face(*left);
    // Loading faces into another button releases whatever capture there is.
    LoadFaces(*right);
    EXPECT_EQ(dialog->CaptureHolder(), nullptr);
    EXPECT_TRUE(left->IsHovering());
    EXPECT_TRUE(left->NeedsPaint());
    EXPECT_EQ(Face(*left), kHover);

    // The next move over it captures again, and leaving takes the hover off.
    Move({41, 31});
    EXPECT_EQ(dialog->CaptureHolder(), left.get());
    Move(kBetween);
    EXPECT_EQ(Face(*left), kNormal);
}

TEST_F(BitmapBtnTest, APressKeepsTheCaptureWhenTheMouseLeavesAndClicksOnlyOnTheButton) {
    Move(kOnLeft);
    dialog->LeftButtonDown(kOnLeft, {true});
    EXPECT_EQ(dialog->Focus(), left.get());
    EXPECT_EQ(Face(*left), kPressed);

    Move(kBetween, true);
    EXPECT_FALSE(left->IsHovering());
    // Leaving ends the hover but not the press, and the press holds on to the capture so that the
    // release arrives here too.
    EXPECT_EQ(dialog->CaptureHolder(), left.get());
    EXPECT_EQ(Face(*left), kNormal);

    Move({42, 32}, true); // back on it: pressed again, though no longer hovered
    EXPECT_EQ(Face(*left), kPressed);
    Move(kBetween, true);
    dialog->LeftButtonUp(kBetween, {});
    EXPECT_TRUE(dialog->commands.empty());
    EXPECT_EQ(dialog->CaptureHolder(), nullptr);

    // Press and release now both fall on the button and give exactly one command. The mouse still
    // rests on it, so the hover face returns, not the normal one.
    Move(kOnLeft);
    dialog->LeftButtonDown(kOnLeft, {true});
    dialog->LeftButtonUp(kOnLeft, {});
    EXPECT_EQ(dialog->commands, std::vector<int>{kLeftId});
    EXPECT_EQ(Face(*left), kHover);
}

TEST_F(BitmapBtnTest, TheButtonIsNeverErasedAndAFaceIsCutToTheButton) {
    const platform::Colour before = MakeColour(1, 2, 3);
    Fill(*left, before);
    // No faces at all: a repaint with erase leaves the button as it was.
    left->LoadBitmaps(90, 91, 92, 93);
    left->Invalidate(true);
    dialog->UpdateWindowAndControls();
    EXPECT_TRUE(SamePixels(left->Picture(), SolidImage(96, 34, before)));

    // A larger face is cut to the button; a smaller one leaves the rest as it was.
    resources.AddBitmap(20, SolidBitmap(120, 50, kNormal));
    // 50 x 20 covers x 0 to 49 and y 0 to 19: pixel (49, 19) turns to the hover colour, while (50,
    // 19) and (49, 20) keep the normal colour painted before.
    resources.AddBitmap(21, SolidBitmap(50, 20, kHover));
    left->LoadBitmaps(20, 21, 12, 13);
    left->Invalidate(true);
    EXPECT_EQ(Face(*left), kNormal);
    // The button's last pixel, which the 120 x 50 face also covers.
    EXPECT_EQ(left->Picture().GetPixelColour(95, 33), kNormal);
    Move(kOnLeft);
    dialog->UpdateWindowAndControls();
    EXPECT_EQ(left->Picture().GetPixelColour(49, 19), kHover);
    EXPECT_EQ(left->Picture().GetPixelColour(50, 19), kNormal);
    EXPECT_EQ(left->Picture().GetPixelColour(49, 20), kNormal);
}

} // namespace
} // namespace ui
