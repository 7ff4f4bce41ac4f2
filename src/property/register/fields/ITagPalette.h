#pragma once
// The floating HTML tag palette ("HTMLタグ挿入") that the register windows open for
// their web comment boxes. It belongs to the website windows above this folder; the
// program installs its one instance at start (shell/mainmenu/FeatureLinks.cpp), tests
// install a double. Without an instance the tag buttons do nothing.

class QWidget;

class ITagPalette {
public:
    virtual ~ITagPalette() = default;

    // Shows the palette (modeless, without owner) working on target: text type 0 the
    // PC web tags, any other value the mobile ones. Called again while it is open it
    // only changes the target and the buttons.
    virtual void ShowDlg(int textType, QWidget* target) = 0;
    // True while the palette is open.
    virtual bool IsLoaded() const = 0;
    // True when widget is the palette window or one of its controls.
    virtual bool IsFocus(const QWidget* widget) const = 0;
    // Closes the palette when it is open.
    virtual void Unload() = 0;

    static ITagPalette* instance();
    static void setInstance(ITagPalette* palette);
};
