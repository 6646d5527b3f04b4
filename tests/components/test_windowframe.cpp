#include "components/WindowFrame.h"

#include <QMargins>
#include <QRect>

#include <gtest/gtest.h>

using kestrin::FrameBetween;

// The frame comes from the outer rectangle the window system reports around
// the client area; a report taken while the manager still builds the frame
// makes no frame, so nothing is shrunk or moved by it.
TEST(FrameBetween, OnlyAFrameAroundTheClientAreaCounts)
{
    struct Case { const char* what; QRect outer; QRect inner; QMargins frame; };
    const Case cases[] = {
        {"openbox, resizable", {510, 363, 459, 372}, {511, 383, 457, 347}, {1, 20, 1, 5}},
        {"openbox, fixed size", {583, 415, 312, 263}, {584, 435, 310, 242}, {1, 20, 1, 1}},
        {"no window manager", {20, 30, 459, 372}, {20, 30, 459, 372}, {}},
        {"a frame still 3 x 26 around 459 x 372", {510, 363, 3, 26}, {510, 363, 459, 372}, {}},
        {"outer shifted off the client", {600, 400, 459, 372}, {511, 383, 457, 347}, {}},
        {"frame as wide as the client", {0, 0, 300, 100}, {100, 10, 100, 80}, {}},
        {"frame as high as the client", {0, 0, 120, 300}, {10, 100, 100, 100}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameBetween(c.outer, c.inner), c.frame) << c.what;
}
