#pragma once
// The address candidate dialog a map panel shows when an address search has
// several hits: the candidates in a list, "センターマーク表示" and a close button.
// On opening, 100 ms later (Timer1) and on every change of the selected line it moves
// the panel to the selected candidate (EncryptedMoveTo with the candidate's coordinate
// texts); the box switches the panel's centre mark (on at opening when Centermark). ShowDlg answers the index selected when the
// dialog closes, -1 when none is. One shared instance; tests replace the modal loop
// with setShowHook (the hook runs while the dialog is "open").

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>

class IPAtlasPanel;
class QCheckBox;
class QListWidget;
class QPushButton;
class QTimer;

class fPAtlasAddrSel : public QDialog {
    Q_OBJECT
public:
    static fPAtlasAddrSel& shared();
    explicit fPAtlasAddrSel(QWidget* parent = nullptr);

    QStringList Address;
    QStringList Latitude;
    QStringList Longitude;
    bool Centermark = false;
    bool CentermarkVisible = false;

    std::int32_t ShowDlg(IPAtlasPanel* panel);

    static void setShowHook(std::function<void(fPAtlasAddrSel&)> hook);
    QListWidget* list() const { return m_list; }
    QCheckBox* centerBox() const { return m_center; }
    QPushButton* closeButton() const { return m_close; }
    QTimer* timer() const { return m_timer; }

private:
    void moveToSelected();

    IPAtlasPanel* m_panel = nullptr;
    QListWidget* m_list = nullptr;
    QCheckBox* m_center = nullptr;
    QPushButton* m_close = nullptr;
    QTimer* m_timer = nullptr;
};
