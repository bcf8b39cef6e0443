#pragma once
// Acts on a modal window of a given class as soon as it is the active modal window, from
// inside its own event loop, however many windows open before it (a selection, then a
// password). Gives up after two seconds, so that it never acts in a later test.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace qlm::test {

template <class Fenetre>
void QuandOuverte(std::function<void(Fenetre*)> action)
{
    constexpr int Intervalle = 5;
    auto* minuteur = new QTimer;
    minuteur->setInterval(Intervalle);
    auto essais = std::make_shared<int>(2000 / Intervalle);
    QObject::connect(minuteur, &QTimer::timeout, [minuteur, action, essais] {
        auto* fenetre = qobject_cast<Fenetre*>(QApplication::activeModalWidget());
        if (!fenetre && --*essais > 0) return;
        minuteur->stop();
        minuteur->deleteLater();
        if (fenetre) action(fenetre);
    });
    minuteur->start();
}

} // namespace qlm::test
