#pragma once
// The message window (a notice shown while a long step runs) for the features: the
// start-up layer installs its window here; without one, showing and closing do nothing.
//
//     MessageWindow::show(QStringLiteral("駐車場情報に切替中．．．"), windowTitle());
//     ... the long step ...
//     MessageWindow::close();

#include <QString>
#include <functional>

namespace MessageWindow {

using ShowFn = std::function<void(const QString& message, const QString& title, int icon)>;
using CloseFn = std::function<void()>;

void install(ShowFn show, CloseFn close);
// title empty: the program title; icon 0: the information picture.
void show(const QString& message, const QString& title = {}, int icon = 0);
void close();

} // namespace MessageWindow
