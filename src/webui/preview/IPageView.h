#pragma once
// The page view of the preview window: something that shows a local HTML file and fills
// its window. The program's views are an embedded browser (when it can start) and a
// plain text browser; tests put a view of their own in its place.

#include <QString>

class QWidget;

class IPageView {
public:
    virtual ~IPageView() = default;
    // The widget that shows the page; the preview window takes it over.
    virtual QWidget* widget() = 0;
    // True: the page's scripts raise no dialogs (alert, confirm and prompt stay silent).
    virtual void setSilent(bool silent) = 0;
    // Shows the file at the system path. A path that names no readable file raises
    // an AppError; the view then keeps what it showed.
    virtual void navigate(const QString& path) = 0;
};
