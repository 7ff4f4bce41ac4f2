#pragma once
// The movie player "動画表示": plays the movie of a property (image slot 10) inside
// Picture1 through the media commands (alias "avfile"), and stores, replaces or
// deletes it. Opened through WindowRegistry with dMoviePlayRequest; modal. Tests
// drive the shown window with setShowHook in place of the modal loop.

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "image/movie/dMoviePlayRequest.h"

class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class ToolBar;
class cMciVideo;

class dMoviePlay : public QDialog {
    Q_OBJECT
public:
    static void registerWindow();
    static void setShowHook(std::function<void(dMoviePlay&)> hook);

    dMoviePlay();
    ~dMoviePlay() override;

    // Gives the open dialog's folder after the window has closed.
    QString OpenDlg(QWidget* owner, const QString& fileName);
    void ViewDlg(QWidget* owner, bool edit);

    QString DispCode;
    qint32 Symbol = -1;
    qint32 Number = 0;
    qint32 Class = 0;
    PublishFlag ImgUpload = PublishFlag::No;
    qint32 ImgMember = 0;
    QString InitPath;

    void ToolClick(const QString& id);
    void PlayAction();
    void RefreshStatus();
    void FitVideoToPicture();
    // The work folder's copies of AVI files that this process made.
    static QString TempCopyPrefix();

    QWidget* picture() const { return m_picture; }
    ToolBar* toolBar() const { return m_toolBar; }
    qint32 sourceWidth() const { return m_srcWidth; }
    qint32 sourceHeight() const { return m_srcHeight; }
    int selLength() const { return m_selLength; }
    // Closed (saved, deleted, closed by the user, or never shown).
    bool closed() const { return m_unloaded; }

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LoadMovie(const QString& path);
    QString SelectMovieFile();
    void CheckMovieRecord();
    void Timer1_Timer();
    void Save();
    void Delete();
    void report(const QString& bit, const QString& action);
    void showModal();
    void restorePlacement();
    void savePlacement();
    void DeleteTempCopies();
    qint32 roundedNumber(const QString& reply) const;
    void seekBy(qint32 delta);

    std::unique_ptr<cMciVideo> m_video;
    QPointer<QWidget> m_owner;
    QString m_sourcePath;  // the chosen movie
    QString m_loadedPath;  // what the device opens (an AVI's copy)
    QString m_storedPath;  // the slot's movie, or the target of a save
    qint32 m_srcWidth = 0;
    qint32 m_srcHeight = 0;
    bool m_registerOnly = false;
    int m_selStart = 0;
    int m_selLength = 0;
    bool m_unloaded = false;

    QWidget* m_picture = nullptr;
    QFrame* m_frLength = nullptr;
    QFrame* m_frButton = nullptr;
    QFrame* m_frStatus = nullptr;
    QSlider* m_slider = nullptr;
    QPushButton* m_pbPlay = nullptr;
    QPushButton* m_pbStop = nullptr;
    QPushButton* m_pbReverse = nullptr;
    QPushButton* m_pbForward = nullptr;
    QLabel* m_labPlay = nullptr;
    QLabel* m_labTimes = nullptr;
    QLabel* m_labPlayName = nullptr;
    QLabel* m_labStatus = nullptr;
    ToolBar* m_toolBar = nullptr;
    QTimer* m_timer = nullptr;
};
