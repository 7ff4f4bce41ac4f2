/*
 * Keeps a renderer available at all times, so callers need no null check: the installed one, or a
 * fallback that logs a warning and returns empty text.
 */
#include "agent/IAgentPropertyMail.h"

#include "core/log/cLogger2.h"

namespace {

class NoPropertyMail : public IAgentPropertyMail {
public:
    QString MakeText(const QList<qint64>&, int) override { return missing(); }
    QString MakeHtml(const QList<qint64>&, int, const QString&) override { return missing(); }
    QString PageFile() override { return QString(); }

private:
    static QString missing() {
        Logger().WarnOut(QStringLiteral("fAgentMastEx: the property mail renderer is not part of this build"));
        return QString();
    }
};

NoPropertyMail g_none;
IAgentPropertyMail* g_installed = nullptr;

} // namespace

IAgentPropertyMail& IAgentPropertyMail::instance() {
    return g_installed != nullptr ? *g_installed : g_none;
}

// The renderer must stay alive until another one or nullptr replaces it.
void IAgentPropertyMail::setInstance(IAgentPropertyMail* renderer) {
    g_installed = renderer;
}
