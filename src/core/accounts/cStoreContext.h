/*
 * Keeps the paths, the data set count and the selected number as members, and answers questions
 * about user, authority and set names from the database and the ini files. Most setters only store
 * their value; setSelectNumber also checks it, and setSelectTableName writes to a file. Paths and
 * table prefix come first, then a mode-0 SelectCustDataNumber to count the sets, and after that
 * the captions and access flags, which depend on that count.
 */
#pragma once
// The program's store context (see IStoreContext).

#include "core/accounts/IStoreContext.h"

namespace ldb { class Database; }

class cStoreContext : public IStoreContext {
public:
    void setCheckTableName(const QString& name) override { m_checkTableName = name; }
    QString CheckTableName() const override { return m_checkTableName; }
    // Stays as last counted: a new database path or table prefix does not change it until the next
    // count.
    int DataSetCount() const override { return m_dataSetCount; }
    void setDatabasePath(const QString& path) override { m_databasePath = path; }
    QString DatabasePath() const override { return m_databasePath; }
    void setDatabasePassword(const QString& password) override { m_databasePassword = password; }
    QString DiscriminateDataSets(const QString& bitstr, short tblcnt) const override;
    QString SelectNumber() const override { return m_selectNumber; }
    void setSelectNumber(const QString& number) override;
    // Needed before a mode-1 selection that finds several usable sets; its answer is passed on as
    // bNumberChange.
    void setCustSelectForm(std::function<bool()> showDlg) override { m_custSelectForm = std::move(showDlg); }
    void SelectCustDataNumber(int selectMode, bool& bNumberChange) override;
    void setWinDatFilePath(const QString& path) override { m_winDatFilePath = path; }
    QString WinDatFilePath() const override { return m_winDatFilePath; }
    bool CheckFormAccessAuthority() const override;
    bool CheckBukkenOnlyAuthority() const override;
    bool CheckAdminOnlyAuthority() const override;
    bool TableExists(const QString& sTableName) const override;
    void setSysCfgFilePath(const QString& path) override { m_sysCfgFilePath = path; }
    QString SysCfgFilePath() const override { return m_sysCfgFilePath; }
    QString SelectTableName(const QString& sSelectNum) const override;
    void setSelectTableName(const QString& sSelectNum, const QString& value) override;
    QString AddCaptionInfo(const QString& sCaption) const override;
    QString AddCaptionInfoShort(const QString& sCaption) const override;
    QString UserIndex() const override { return {}; }
    void GetUserIndex() override {}
    QString VPNLoginUserNmGet() const override;
    int VPNReadAdminLevel() const override;
    int VPNReadAdminLevel2(const QString& loginName, const QString& password) override;
    QString VPNAdminNameGet() const override;
    QString VPNReadUserNameGet() const override;
    QString VPNAccessNoGet() const override;
    QString VPNAccessNoBitGet() const override;

    // For tests: the count of numbered sets as a mode-0 selection leaves it.
    void CountDataSets();

private:
    // Opens the database anew on each call, and the caller has to close it.
    ldb::Database openDatabase() const;
    QString selectTableFile(const QString& sSelectNum) const;
    QString captionSelected() const;

    // Prefix of the numbered tables; the numbers 1, 2, 3 and so on are appended to it.
    QString m_checkTableName;
    int m_dataSetCount = 0;
    QString m_databasePath;
    QString m_databasePassword;
    // Empty means the unnumbered set. SelectCustDataNumber writes it directly, without the digit
    // check of the setter.
    QString m_selectNumber;
    std::function<bool()> m_custSelectForm;
    QString m_winDatFilePath;
    QString m_sysCfgFilePath;
};
