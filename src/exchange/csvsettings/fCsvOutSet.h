#pragma once
// "CSV出力設定": the CSV output settings window in its least form. It shows the table the
// list printing screen opened it on and the settings file chosen for it; the return
// button hands the file box's text to the screen, the close box an empty text. While it
// is open the screen is disabled; when it goes the screen is enabled again and re-reads
// its CSV settings files (IEstPrnt::RefreshCSVSet with the table).

#include <QPointer>
#include <QWidget>

#include "print/listscreen/fCsvOutSetRequest.h"
#include "ui/WindowRegistry.h"

class QLabel;
class QLineEdit;

class fCsvOutSet : public QWidget {
    Q_OBJECT
public:
    // Registers the factory of fCsvOutSetRequest with the window registry.
    static void registerWindow();
    static fCsvOutSet* open(const FeatureRequest& from, const fCsvOutSetRequest& request);

    explicit fCsvOutSet(QWidget* parent = nullptr);

    QString TableName() const { return m_request.TableName; }
    QString FileName() const;
    void pbBack_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void apply(const fCsvOutSetRequest& request, QWidget* caller);

    fCsvOutSetRequest m_request;
    QPointer<QWidget> m_caller;
    bool m_back = false;
    QLabel* m_table = nullptr;
    QLineEdit* m_file = nullptr;
};
