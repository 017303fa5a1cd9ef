// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's other interactions: the mode slider, dragging the window by its picture, the
// volume ramp, help, the big display toggle and the Off button.

#include "engine/audio_out.h"
#include "panel/big_display/big_display.h"
#include "panel/core/volume.h"
#include "panel/main_panel/main_panel.h"
#include "panel/main_panel/window_timer.h"
#include "widgets/bitmap_image.h"
#include "widgets/bitmap_list.h"
#include "widgets/image_button.h"
#include "widgets/mode_switch.h"

#include <QScreen>
#include <algorithm>

namespace orvalin {

void TForm1::VrBitmapImage1MouseDown(QPoint point) {
    sliderDragging_ = true;
    VrBitmapImage1MouseMove(point);
}

void TForm1::VrBitmapImage1MouseMove(QPoint point) {
    const int height = VrBitmapImage1->height();
    if (!sliderDragging_ || point.y() <= 0 || point.y() >= height)
        return;
    // Top quarter Tone, then Trainer, Play, and Off at the bottom; x does not matter.
    const auto quarter = static_cast<int>(point.y() / (height / double{kClickModeCount}));
    setModeSwitch(static_cast<ClickMode>(kClickModeCount - 1 - quarter));
}

void TForm1::VrBitmapImage1MouseUp() {
    sliderDragging_ = false;
}

// The picture's points are its own; the drag follows them on the screen.
void TForm1::Image1MouseDown(QPoint point) {
    drag_.press(Image1->mapToGlobal(point));
}

void TForm1::Image1MouseMove(QPoint point) {
    drag_.move(Image1->mapToGlobal(point));
}

void TForm1::Image1MouseUp() {
    drag_.release();
}

void TForm1::suiImageButton6MouseDown(Qt::MouseButton button, QPoint point) {
    if (button == Qt::RightButton)
        return;
    enableWindowTimer(Timer4);
    volumeDirection_ = point.x() > suiImageButton6->width() / 2 ? 1 : -1;
}

void TForm1::Timer4Timer() {
    setVolumeStep(volumeStep_ + volumeDirection_);
}

void TForm1::setVolumeStep(int step) {
    volumeStep_ = std::clamp(step, 0, kMaxVolumeStep);
    showVolumeBar();
    deps_.audio.setVolume(volumeLevel(volumeStep_));
    noteAccessibleChange(PanelItem::Volume, AccessibleChange::Value);
    emit playerStateChanged();
}

void TForm1::showVolumeBar() {
    // The bar is as wide as the step in pixels and shows that much of the full bar, cut rather
    // than squeezed, so its columns keep their places as the volume changes.
    const int width = volumeStep_;
    Image4->resize(width, Image4->height());
    if (width == 0) {
        Image4->setList({}); // QPixmap::copy of an empty rectangle would copy the whole bar
        return;
    }
    const qreal ratio = volumeBar_.devicePixelRatio();
    QPixmap shown = volumeBar_.copy(0, 0, qRound(width * ratio), volumeBar_.height());
    shown.setDevicePixelRatio(ratio);
    Image4->setList(BitmapList({shown}));
}

void TForm1::suiImageButton6MouseUp(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return;
    Timer4.stop();
}

void TForm1::suiImageButton10Click() {
    if (inTrainerMode()) {
        if (deps_.showAbout)
            deps_.showAbout();
    } else if (deps_.requestHelp) {
        deps_.requestHelp();
    }
}

void TForm1::suiImageButton11Click() {
    noteAccessibleChange(PanelItem::Visual, AccessibleChange::State);
    if (deps_.bigDisplay.isVisible()) {
        deps_.bigDisplay.close();
        return;
    }
    deps_.bigDisplay.show();
    // Out of the big display's way: the top right corner of the screen.
    const QRect screenArea = screen()->geometry();
    move(screenArea.x() + screenArea.width() - width() - 2, screenArea.y() + 1);
    activateWindow();
    setFocus();
}

void TForm1::suiImageButton12Click() {
    setModeSwitch(ClickMode::Off);
    if (deps_.requestShutdown)
        deps_.requestShutdown();
}

} // namespace orvalin
