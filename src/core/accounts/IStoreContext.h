#pragma once
// The store context: the one object of the run that knows which customer-data set is
// selected, how many numbered sets the main database holds and what they are called,
// where the database and the settings files are, who the login user is (the operating
// system's login name), which authority and data-set access that user's account grants,
// and how a window caption shows all this. Reached through StoreContext().
//
// Every reader of the login user's account opens the main database at DatabasePath,
// reads, and closes it again: nothing about the accounts is cached between calls.

#include <QString>
#include <functional>

class IStoreContext {
public:
    virtual ~IStoreContext() = default;

    // Base name of the per-set table whose numbered copies mark the numbered sets.
    virtual void setCheckTableName(const QString& name) = 0;
    virtual QString CheckTableName() const = 0;
    // Numbered sets found at the last mode-0 selection (the base set is not counted).
    virtual int DataSetCount() const = 0;
    virtual void setDatabasePath(const QString& path) = 0;
    virtual QString DatabasePath() const = 0;
    // Never shown or logged.
    virtual void setDatabasePassword(const QString& password) = 0;
    // Which set the flags leave to the user: "" (base), a set number, or "999" (a choice).
    virtual QString DiscriminateDataSets(const QString& bitstr, short tblcnt) const = 0;

    // The selected set: empty = base set, else its number in decimal. It is appended to
    // table, file and folder names, so only the empty text or one to three ASCII digits
    // are accepted; anything else throws VbError 5 and changes nothing.
    virtual QString SelectNumber() const = 0;
    virtual void setSelectNumber(const QString& number) = 0;

    // The data-set choice window's modal choice: false when the user chose another set
    // (the window has set SelectNumber), true when the set was kept or the choice cancelled.
    virtual void setCustSelectForm(std::function<bool()> showDlg) = 0;
    // Chooses the selected set; mode 0 at start (counts the sets), 1 on the user's
    // request (may show the choice window), 2 to re-apply the access without counting.
    virtual void SelectCustDataNumber(int selectMode, bool& bNumberChange) = 0;
    virtual void setWinDatFilePath(const QString& path) = 0;
    virtual QString WinDatFilePath() const = 0;

    // Rights checks of the login user (one database read each).
    virtual bool CheckFormAccessAuthority() const = 0;  // levels 1, 2, 5
    virtual bool CheckBukkenOnlyAuthority() const = 0;  // level 5
    virtual bool CheckAdminOnlyAuthority() const = 0;   // level 1

    // Whether the main database has a table of exactly this name (letter case counts).
    virtual bool TableExists(const QString& sTableName) const = 0;
    virtual void setSysCfgFilePath(const QString& path) = 0;
    virtual QString SysCfgFilePath() const = 0;
    // Display name of a set (system\SysCfg<n>.ini [Option] TableName, default "顧客データ" + n).
    virtual QString SelectTableName(const QString& sSelectNum) const = 0;
    // VbError 75 when the file refuses the name.
    virtual void setSelectTableName(const QString& sSelectNum, const QString& value) = 0;
    // The caption with the long / short suffix of user, authority and selected set.
    virtual QString AddCaptionInfo(const QString& sCaption) const = 0;
    virtual QString AddCaptionInfoShort(const QString& sCaption) const = 0;
    virtual QString UserIndex() const = 0;
    virtual void GetUserIndex() = 0;

    // The login user and the account's values.
    virtual QString VPNLoginUserNmGet() const = 0;
    virtual int VPNReadAdminLevel() const = 0;
    // The level of the account whose password matches, else 0. A clear-text password
    // of an older installation that matches is stored hashed at once.
    virtual int VPNReadAdminLevel2(const QString& loginName, const QString& password) = 0;
    virtual QString VPNAdminNameGet() const = 0;
    virtual QString VPNReadUserNameGet() const = 0;
    virtual QString VPNAccessNoGet() const = 0;
    virtual QString VPNAccessNoBitGet() const = 0;
};

// The one store context of the program.
IStoreContext& StoreContext();
// Replaces the store context (tests); nullptr puts the program's own back. The caller
// keeps ownership.
void setStoreContext(IStoreContext* context);
