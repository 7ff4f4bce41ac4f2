#pragma once
// The property block of the agent register's property mail: the selected properties
// rendered by the matching mail templates (style 4 listing-side agents, 5 tenant-side
// agents, 6 owners; no customer, no wish, detail links on). The matching module
// installs its renderer at start-up; without it the block is empty (logged).

#include <QList>
#include <QString>
#include <QtGlobal>

class IAgentPropertyMail {
public:
    virtual ~IAgentPropertyMail() = default;
    // The plain-text block for PC addresses.
    virtual QString MakeText(const QList<qint64>& numbers, int style) = 0;
    // Writes the HTML page (PageFile) with the reply address. Mailer mode 0 closes the
    // page and returns ""; the other modes return the page text written so far.
    virtual QString MakeHtml(const QList<qint64>& numbers, int style, const QString& replyAddress) = 0;
    // The HTML page of the current user and data set (a native path).
    virtual QString PageFile() = 0;

    // The installed renderer, or one that renders nothing.
    static IAgentPropertyMail& instance();
    // nullptr puts the empty renderer back; the caller keeps ownership.
    static void setInstance(IAgentPropertyMail* renderer);
};
