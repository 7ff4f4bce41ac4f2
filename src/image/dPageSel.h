#pragma once
// The page pickers: a modal, topmost dialog that shows the images of a multi-image
// file one at a time and returns the 0-based index of the one the user takes, or -1
// (cancelled, or the first image could not be shown). The two names are the same
// dialog: dMultiPageSel also keeps the reader's error code of the last failed page
// display (ErrorCode); dIKPageSel serves the imaging wrapper.

#include <QDialog>
#include <QImage>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class QToolButton;

class dPageSelBase : public QDialog {
    Q_OBJECT
public:
    // path: a system path. Shows the dialog modally (no owner) when the first image
    // can be shown.
    std::int16_t ShowDlg(const QString& path);

protected:
    explicit dPageSelBase(const QString& previewName);
    // Called with the reader's error code when a page display fails.
    virtual void recordError(int code) { Q_UNUSED(code); }
    void reject() override;

private:
    std::int16_t ShowPage();
    void prevClicked();
    void nextClicked();
    void okClicked();
    void cancelClicked();

    std::int16_t m_currentPage = 0;
    std::int16_t m_pageCount = 0;
    QString m_filePath;

    QLabel* m_preview = nullptr;
    QLabel* m_width = nullptr;
    QLabel* m_height = nullptr;
    QLabel* m_bitCount = nullptr;
    QLabel* m_panel = nullptr;
    QToolButton* m_prev = nullptr;
    QToolButton* m_next = nullptr;
    QPushButton* m_ok = nullptr;
};

class dMultiPageSel final : public dPageSelBase {
    Q_OBJECT
public:
    dMultiPageSel();
    // 0, or the reason of the last failed page display since ShowDlg started.
    std::int16_t ErrorCode() const { return m_errorCode; }
    std::int16_t ShowDlg(const QString& path) {
        m_errorCode = 0;
        return dPageSelBase::ShowDlg(path);
    }

protected:
    void recordError(int code) override { m_errorCode = static_cast<std::int16_t>(code); }

private:
    std::int16_t m_errorCode = 0;
};

class dIKPageSel final : public dPageSelBase {
    Q_OBJECT
public:
    dIKPageSel();
};
