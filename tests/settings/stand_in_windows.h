// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace orvalin::testing {

/// The settings face of a digit counter: an unsigned whole number "value".
class StandInCounter : public QObject {
    Q_OBJECT
    Q_PROPERTY(uint value READ value WRITE setValue)

  public:
    StandInCounter(QObject* window, const QString& name, uint value);
    uint value() const { return value_; }
    void setValue(uint value) { value_ = value; }

  private:
    uint value_;
};

/// The settings face of a drop-down list or a spin edit: a whole number under a given name.
class StandInIndex : public QObject {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ number WRITE setNumber)
    Q_PROPERTY(int value READ number WRITE setNumber)

  public:
    StandInIndex(QObject* window, const QString& name, int number);
    int number() const { return number_; }
    void setNumber(int number) { number_ = number; }

  private:
    int number_;
};

/// The settings face of a label: its text "caption".
class StandInLabel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

  public:
    StandInLabel(QObject* window, const QString& name, QString caption);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

  private:
    QString caption_;
};

/// "Form1" with VrCounter1 to VrCounter5 at their design values 100, 60, 120, 100 and 5.
std::unique_ptr<QObject> makeStandInMainPanel();

/// "tutorform" with suiComboBox2 (-1), suiComboBox3 (0), suiSpinEdit2 (5) and the labels
/// Label21 and Label24 captioned with their own names.
std::unique_ptr<QObject> makeStandInTutorWindow();

/// The bytes of a golden settings file ("msettings.ini" or "tsettings.ini") as written at exit
/// with the design values.
QByteArray goldenSettingsFile(const char* name);

} // namespace orvalin::testing
