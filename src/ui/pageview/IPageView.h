#pragma once
// A page view: something that shows a local HTML file and fills the pane it is put in.
// The program's views are an embedded browser (when it can start) and a plain text
// browser (PreviewViews); tests put a view of their own in its place.

#include <QString>

class QWidget;

class IPageView {
public:
    virtual ~IPageView() = default;
    // The widget that shows the page; the window that shows it takes it over.
    virtual QWidget* widget() = 0;
    // True: the page's scripts raise no dialogs (alert, confirm and prompt stay silent).
    virtual void setSilent(bool silent) = 0;
    // Shows the file at the system path, read again when it is the page already shown.
    // A path that names no readable file raises an AppError; the view then keeps what
    // it showed.
    virtual void navigate(const QString& path) = 0;
};
