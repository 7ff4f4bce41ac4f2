#pragma once
// The flat look the system gives the controls of a window at its load: bordered boxes
// (panels, frames, multi-line texts, lists) lose their 3-D shadow and keep a
// single-line border; one-line text boxes keep the style's plain frame. Push and tool
// buttons keep the bevel the Qt style draws for them, a one-pixel edge in the styles
// this program runs with: Qt gives a button no bevel width to set.

class QWidget;

namespace FlatLook {

// Every control inside the window (the window itself included).
void apply(QWidget& window);

} // namespace FlatLook
