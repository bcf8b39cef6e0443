/*
 * Plays a sound file and returns at once. It uses Qt Multimedia on a build with QUELMO_SON_QT when
 * an audio output exists, else a detached desktop player, else the system beep. A missing path, or
 * one that is not a file, goes straight to the beep, and the returned LectureSon tells which way
 * was taken.
 */
#include "placement/son_fin_placement.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#ifdef QUELMO_SON_QT
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#endif

#include "data/base/ressources.h"

namespace qlm {

namespace {

#ifdef QUELMO_SON_QT
// One sound for the whole run of the program; a file that turns out unplayable beeps.
QSoundEffect& EffetSonore()
{
    // Created on first use and parented to the application, so every call reuses one effect; its
    // status hook beeps when a source fails to load.
    static QSoundEffect* effet = nullptr;
    if (!effet) {
        effet = new QSoundEffect(qApp);
        QObject::connect(effet, &QSoundEffect::statusChanged, effet, [] {
            if (effet->status() == QSoundEffect::Error) QApplication::beep();
        });
    }
    return *effet;
}
#endif

// A desktop player started on the file, with a fixed argument list (no shell).
bool LanceLecteur(const QString& chemin)
{
    struct Lecteur {
        const char* programme;
        QStringList options;
    };
    // Tried in this order: the first one found on PATH that starts wins, with the file path added
    // after its options.
    const Lecteur lecteurs[] = {{"paplay", {}}, {"aplay", {"-q"}}};
    for (const Lecteur& lecteur : lecteurs) {
        const QString programme = QStandardPaths::findExecutable(lecteur.programme);
        if (programme.isEmpty()) continue;
        if (QProcess::startDetached(programme, QStringList(lecteur.options) << chemin)) return true;
    }
    return false;
}

} // namespace

QString CheminSonFinPlacement()
{
    const std::string ressources = DossierRessources();
    // An unknown resources folder gives an empty path, which makes JoueSon beep.
    return ressources.empty() ? QString() : QString::fromStdString(ressources + "notify.wav");
}

LectureSon JoueSon(const QString& chemin)
{
    if (!chemin.isEmpty() && QFileInfo(chemin).isFile()) {
#ifdef QUELMO_SON_QT
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            QSoundEffect& effet = EffetSonore();
            effet.setSource(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
            effet.play();
            return LectureSon::QtMultimedia;
        }
#endif
        if (LanceLecteur(chemin)) return LectureSon::Lecteur;
    }
    QApplication::beep();
    return LectureSon::Bip;
}

} // namespace qlm
