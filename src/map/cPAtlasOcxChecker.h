#pragma once
// Checks whether the control files of the map products are present, current and
// registered (Check), copies and registers what is missing (Regist) and reports the
// registered paths (OutPath). MapCode selects the rows: "PASETUP" every group, a
// product code its group when the product is installed, anything else nothing.
// Each file's result line goes to the logger and to ResultUpdate.

#include <QObject>
#include <QString>

#include <cstdint>

#include "ui/grid/cGroupItems.h"

class cLogger2;

class cPAtlasOcxChecker : public QObject {
    Q_OBJECT
public:
    cPAtlasOcxChecker();

    qint64 hWnd() const { return m_hWnd; }
    void setHWnd(qint64 v) { m_hWnd = v; }
    // Quiet mode: no header and OK lines in the check mode's log.
    bool Usual() const { return m_usual; }
    void setUsual(bool v) { m_usual = v; }
    void setLogger(cLogger2* logger) { m_logger = logger; }
    // The map common folder (program files + "ALPSMAP\common\") and the system folder.
    const QString& AlpsMapCommonPath() const { return m_alpsMapCommonPath; }
    const QString& WindowsSystemPath() const { return m_windowsSystemPath; }
    // The file table: one group per product, one sub item per file (Key the file name,
    // Name the destination, Value the class identifier, Flags -1 when versioned).
    cGroupItems& items() { return m_items; }

    // True when something must be copied or registered; nothing is changed.
    bool Check(const QString& mapCode);
    // Copies and registers what the check finds missing; true when a file failed.
    bool Regist(const QString& mapCode);
    void OutPath(const QString& mapCode);

    // 1 the destination is older, 0 equal, -1 newer, -2 not comparable.
    static int CompareVersion(const QString& source, const QString& destination);
    // 0 registered to path (letter case ignored), 1 must be registered, -1 the file is
    // missing, -2 no class identifier.
    int CheckRegistry(const QString& path, const QString& clsid) const;

signals:
    void ResultUpdate(const QString& line);

private:
    QStringList groupsFor(const QString& mapCode) const;
    bool Exec(const QString& group, bool process, bool registry);
    bool DoCopy(const QString& source, const QString& destination, QString& error);
    bool DoRegist(const QString& path, const QString& clsid, QString& error);
    QString GetRegisteredPath(const QString& clsid) const;
    void WriteLog(int level, const QString& message, int number = 0, const QString& description = {},
                  const QString& source = {}) const;

    qint64 m_hWnd = 0;
    bool m_usual = false;
    cLogger2* m_logger = nullptr;
    QString m_alpsMapCommonPath;
    QString m_windowsSystemPath;
    cGroupItems m_items;
};
