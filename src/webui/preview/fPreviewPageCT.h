#pragma once
// "プレビュー": the modeless, unowned window in which the website settings windows show a
// design preview page they have just written (list, station list, detail or building
// pages). Opened by name through the window registry (fPreviewPageCTRequest); one
// window at a time: a request while it is loaded replaces its page and caption only.
//
// Geometry: remembered for the program run only (never in a settings file), in twips
// like the other window placements: left, top, width, height while it was last closed
// in the normal state, and the state it was closed in (0 normal, 1 minimised,
// 2 maximised). A restoring FormShow takes left and top when above 0 (else 0), width
// and height when above 0 (else the design size, 14760 x 9285 twips), and the state,
// a minimised one as normal. Shrunk below 910 x 400 pixels in the normal state, the
// window jumps to 15000 twips wide and 9855 twips high.
//
// A failure of FormShow (a page the view cannot show) shows "ErrNumber：n CR LF
// ErrDescription：text" with the critical icon and logs WARN with source "FormShow";
// the window keeps what it had reached.

#include <QWidget>
#include <functional>
#include <memory>

#include "ui/pageview/IPageView.h"

class fPreviewPageCT : public QWidget {
    Q_OBJECT
public:
    explicit fPreviewPageCT(std::unique_ptr<IPageView> view = {});
    ~fPreviewPageCT() override;

    static void registerWindow();
    // The loaded window, else a new one (not shown yet).
    static fPreviewPageCT* loadedOrNew();

    void FormShow(const QString& path, const QString& caption, bool restore);
    IPageView& pageView() { return *m_view; }

    struct SavedGeometry {
        int Left = 0;    // twips
        int Top = 0;
        int Width = 0;
        int Height = 0;
        int State = 0;   // 0 normal, 1 minimised, 2 maximised
    };
    static SavedGeometry savedGeometry();
    // Back to the program's start (tests).
    static void resetSavedGeometry();
    // The view new windows get (tests: one that records what it is asked); an empty
    // maker gives the program's own (PreviewViews::makeDefaultPageView).
    using ViewMaker = std::function<std::unique_ptr<IPageView>()>;
    static void setViewMaker(ViewMaker maker);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int windowStateCode() const;
    std::unique_ptr<IPageView> m_view;
};
