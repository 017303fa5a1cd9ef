// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/setlist/setlist_controller.h"

#include "base/file_io.h"

#include <utility>

namespace orvalin {
namespace {

// Keeps the setlist in memory and writes it out after each successful edit or recall. An edit
// changes setlist_ first and calls save only if the list accepted it; save then sets the message
// and emits changed. A recall asks the panel before it touches the list. Stepping to the next or
// previous entry goes through the same recall, so a refusal is handled in one place.
QString fileName() {
    return QString::fromLatin1(SetlistFile::kFileName.data(),
                               static_cast<qsizetype>(SetlistFile::kFileName.size()));
}

} // namespace

// The members are built in their declared order: file_ reads deps_.dataFolder, and setlist_ copies
// the list from file_. Reordering them in the class would use values not yet built.
SetlistController::SetlistController(Deps deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), file_(SetlistFile::load(deps_.dataFolder)),
      setlist_(file_.setlist()) {
    if (file_.damaged())
        message_ = QStringLiteral("%1 could not be read (%2). It stays as it is until the list "
                                  "changes; then it is kept as %1.damaged.")
                       .arg(fileName(), QString::fromStdString(file_.damage()));
}

bool SetlistController::add(const QString& name) {
    SetlistEntry entry{.name = name.toStdString(), .settings = deps_.currentSettings()};
    const auto index = setlist_.add(std::move(entry));
    if (!index) {
        setMessage(QStringLiteral("The list is full (%1 entries).").arg(Setlist::kMaxEntries));
        return false;
    }
    setlist_.setCurrent(index);
    save();
    return true;
}

bool SetlistController::rename(std::size_t index, const QString& name) {
    if (!setlist_.rename(index, name.toStdString()))
        return false;
    save();
    return true;
}

bool SetlistController::remove(std::size_t index) {
    if (!setlist_.remove(index))
        return false;
    save();
    return true;
}

bool SetlistController::moveUp(std::size_t index) {
    if (!setlist_.moveUp(index))
        return false;
    save();
    return true;
}

bool SetlistController::moveDown(std::size_t index) {
    if (!setlist_.moveDown(index))
        return false;
    save();
    return true;
}

bool SetlistController::recall(std::size_t index) {
    if (index >= setlist_.size())
        return false;
    // A copy, so the panel callback and the recalled signal get the same values even if the list
    // changes meanwhile.
    const SetlistSettings settings = setlist_.entries()[index].settings;
    // Asked before setCurrent, so a refusal leaves the current entry as it was and saves nothing.
    if (!deps_.recall(settings)) {
        setMessage(QStringLiteral("Entries are recalled outside the Trainer mode."));
        return false;
    }
    setlist_.setCurrent(index);
    emit recalled(settings);
    save();
    return true;
}

bool SetlistController::next() {
    const auto index = setlist_.next();
    // Tests whether there is an index, not its value, so entry 0 can be recalled too.
    return index && recall(*index);
}

bool SetlistController::previous() {
    const auto index = setlist_.previous();
    return index && recall(*index);
}

void SetlistController::save() {
    std::error_code error;
    if (file_.save(setlist_, error)) {
        setMessage(file_.keptAs().empty()
                       ? QString()
                       : QStringLiteral("The damaged %1 was kept as %2.")
                             .arg(fileName(), QString::fromStdString(file_.keptAs())));
        // setMessage emits only when the text differs, so the list change needs its own signal.
        // Listeners can therefore get changed twice for one save.
        emit changed();
        return;
    }
    if (!error) { // no data folder: the list lives until the program ends
        emit changed();
        return;
    }
    if (file_.damaged())
        setMessage(QStringLiteral("Changes are not saved: the damaged %1 could not be kept "
                                  "aside (%2).")
                       .arg(fileName(), QString::fromStdString(error.message())));
    else
        setMessage(QStringLiteral("Could not save %1: %2.")
                       .arg(fileName(), QString::fromStdString(error.message())));
    reportFailedSave(file_.path(), error);
    emit changed();
}

void SetlistController::setMessage(QString message) {
    // An unchanged message emits nothing, which spares listeners a needless refresh.
    if (message == message_)
        return;
    message_ = std::move(message);
    emit changed();
}

} // namespace orvalin
