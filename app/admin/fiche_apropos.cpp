/*
 * Builds the about box from its form: the logo scaled to its frame, the version text and a
 * clickable link. The version and link come from build macros through the two free functions. The
 * constructor fixes the size, centres three controls, centres the window on the primary screen and
 * fills the version label last.
 */
#include "admin/fiche_apropos.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "base/fiche_cadre_images.h"
#include "ui_Fiche_Apropos.h"

namespace qlm {

QString VersionProgramme() { return QStringLiteral(QUELMO_VERSION); }
QString LienSiteWeb() { return QStringLiteral(QUELMO_LIEN_SITE); }

TFiche_Apropos::TFiche_Apropos(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Fiche_Apropos>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window cannot be resized, so the width used to centre the controls below stays valid.
    setFixedSize(size());
    setStyleSheet("QDialog#Fiche_Apropos { background-color: rgb(201, 206, 241); }");
    ui_->ImageQuelmo->setPixmap(
        LogoQuelmo().scaled(ui_->ImageQuelmo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const QString lien = LienSiteWeb();
    ui_->LSiteWeb->setText(QString("<a href=\"%1\">%1</a>").arg(lien.toHtmlEscaped()));
    ui_->LSiteWeb->setOpenExternalLinks(true);
    // An empty build link hides the label instead of showing an empty anchor.
    ui_->LSiteWeb->setVisible(!lien.isEmpty());
    // Each control is centred horizontally and keeps its own y. For example, a dialog 300 wide and
    // a button 80 wide give x = 110.
    for (QWidget* controle : {static_cast<QWidget*>(ui_->PanelLogo), static_cast<QWidget*>(ui_->BoutonOK),
                              static_cast<QWidget*>(ui_->LSiteWeb)})
        controle->move((width() - controle->width()) / 2, controle->y());
    connect(ui_->BoutonOK, &QPushButton::clicked, this, &QDialog::accept);
    // Without a primary screen, the window keeps the position Qt gives it.
    if (QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
    AfficheVersionInfo();
}

TFiche_Apropos::~TFiche_Apropos() = default;

void TFiche_Apropos::AfficheVersionInfo() { ui_->LVersionInfo->setText(VersionProgramme()); }


} // namespace qlm
