#pragma once
// Key preview: a window sees every key pressed in it before the focused control does,
// and the key then goes on to that control as usual (a combo box, a grid).
//
//     KeyPreview::install(this, [this](int key, int shift) { Form_KeyDown(key, shift); });
//
// shift: 1 Shift, 2 Ctrl, 4 Alt. Each key press reaches the handler once.

#include <functional>

class QWidget;

namespace KeyPreview {
void install(QWidget* window, std::function<void(int key, int shift)> handler);
} // namespace KeyPreview
