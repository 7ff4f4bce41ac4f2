#pragma once
// What the template windows ask of the fixed keys, which live in a folder above mail:
// replacing the keys of a text and the fixed-key window. The program installs its one
// instance at start (the tests' main too); without one a text keeps its keys and no
// key window opens.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

class ITemplateKeys {
public:
    virtual ~ITemplateKeys() = default;

    // One replacer, filled once: the office's values, and unless companyOnly the current
    // mail recipient's (customer, staff, agent). keepRecipientKeys leaves the customer,
    // staff and agent keys in the text for a per-recipient sending.
    class Replacer {
    public:
        virtual ~Replacer() = default;
        virtual QString replace(const QString& text, bool keepRecipientKeys) = 0;
    };
    virtual std::unique_ptr<Replacer> makeReplacer(bool companyOnly) = 0;

    // The shared fixed-key window in the show mode, modeless; a key the user picks comes
    // back to picked while owner lives.
    virtual void openKeyWindow(QWidget* owner, int showMode, std::function<void(const QString&)> picked) = 0;
    // When the key window is loaded: its mode set and its key list rebuilt.
    virtual void rebuildKeyWindow(int showMode) = 0;
    virtual bool keyWindowLoaded() = 0;
    virtual void unloadKeyWindow() = 0;

    // The installed instance (nullptr when none); the installer keeps ownership.
    static ITemplateKeys* instance();
    static void setInstance(ITemplateKeys* keys);

    // A replacer of the installed instance, or one that leaves every text as it is.
    static std::unique_ptr<Replacer> replacer(bool companyOnly);
};
