#pragma once
// What the customer register's schedule and mail panes ask of the schedule services
// and the mail module: the schedule list and detail set, the compact schedule editor,
// a deletion, the schedule window's reload, the mail history list and its counts, the
// opening of a stored mail, the mail main window's refresh, the template choice, the
// built-in mailer's compose windows and the mail search window. The register uses the
// services' own unless another instance is installed (tests install a spy).

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "schedule/cSchedul.h"

class FlexGrid;
class ImageList;
class QWidget;
struct CustMailInfo;

class ICustPaneServices {
public:
    virtual ~ICustPaneServices() = default;

    // ---- schedules ----
    virtual void FillSchedulGrid(const QString& sql, FlexGrid& grid, const ImageList& images, QWidget* owner) = 0;
    virtual void LoadSelectedSchedul(QWidget* owner, const FlexGrid& grid, const QStringList& numbers,
                                     QList<cSchedul>& entries) = 0;
    // The compact schedule editor, modal: 1 when the entry was changed and stored.
    virtual int EditSchedul(QWidget* owner, cSchedul& entry) = 0;
    // Asks and deletes: true when deleted.
    virtual bool DeleteSchedul(std::int32_t schedulNo, std::int32_t custNo) = 0;
    // The schedule window reloads its lists when it is open.
    virtual void ReloadSchedulWindow() = 0;

    // ---- mails ----
    virtual QString MakeMailHistoryList(const QString& custNo, FlexGrid& grid, const ImageList& images,
                                        const QString& words, const QString& way, const QString& caption,
                                        const QString& sortKey, const QString& direction, int kind) = 0;
    virtual QString GetMailHistoryCount(const QString& custNo, const QString& words, const QString& way,
                                        int countKind, int kind) = 0;
    virtual bool OpenHistoryMail(FlexGrid& grid, const ImageList& images, int row, int openCount) = 0;
    // The mail main window rebuilds its list when it is open.
    virtual void RefreshMailMast() = 0;
    // Flips the flag mark of the selected mail rows.
    virtual void ToggleMailPin(FlexGrid& grid, const ImageList& images) = 0;
    // The message file of the previous (-1) or next (+1) mail row ("" past the ends);
    // kind 2 for an unsent mail, else 1.
    virtual QString RequestGridMailPath(FlexGrid& grid, const ImageList& images, int step, int& kind,
                                        bool mainWindowClosed) = 0;
    // The template and signature choice for a mail to the customer (mode 1 PC, 2 mobile).
    virtual void ChooseTemplateSign(int mode, QString& subject, QString& body) = 0;
    // The built-in mailer's compose windows: true when one was sent.
    virtual bool OpenMailSendToCust(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                                    const QString& phoneSubject, const QString& phoneBody, int kind) = 0;
    // The mail search window for the customer, owned by the register.
    virtual void OpenMailSearch(QWidget* owner, const QString& custNo) = 0;
    // Whether the mail search window is open (it is closed before a new search).
    virtual void CloseMailSearch() = 0;

    // The installed instance, or the services' own when none is installed.
    static ICustPaneServices& instance();
    // nullptr puts the services' own back; the caller keeps ownership.
    static void setInstance(ICustPaneServices* services);
};
