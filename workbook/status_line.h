#pragma once

#include <QLabel>
#include <QString>

namespace workbook {

// The status line's text: as much of its message as fits, with the whole message in its tooltip
// and for a screen reader. A message that names a path is often wider than the line; the path is
// what gives way first (FitStatusMessage).
class StatusLine : public QLabel {
public:
    explicit StatusLine(QWidget *parent = nullptr);
    void setMessage(const QString &message);
    const QString &message() const { return m_message; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fit();
    QString m_message;
};

} // namespace workbook
