#pragma once
// The one way the window tests answer a modal window: act on the window of a given class as
// soon as it is the active modal window, from inside its own event loop, however many
// windows open before it (a selection, then a password).
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace qlm::test {

// What keeps the watches running: every one ends with its test (ArreteLesAttentes, called at
// each test's end), so that none acts in a later test.
inline QObject& Attentes()
{
    static QObject attentes;
    return attentes;
}
inline void ArreteLesAttentes() { qDeleteAll(Attentes().children()); }

// The watch on one modal window. It gives up after half a minute, far more than any window
// takes to come on a loaded machine, and at its test's end; Arrete() ends it at once.
class AttenteFenetre {
public:
    explicit AttenteFenetre(QTimer* minuteur) : minuteur_(minuteur) {}
    bool Vue() const { return *vue_; }
    void Arrete()
    {
        if (minuteur_) minuteur_->stop(), minuteur_->deleteLater();
    }
    std::shared_ptr<bool> vue_ = std::make_shared<bool>(false);

private:
    QPointer<QTimer> minuteur_;
};

// Watches for a modal window of class Fenetre and runs `action` on it once.
template <class Fenetre>
AttenteFenetre QuandOuverte(std::function<void(Fenetre*)> action)
{
    constexpr int Intervalle = 5;
    auto* minuteur = new QTimer(&Attentes());
    AttenteFenetre attente(minuteur);
    minuteur->setInterval(Intervalle);
    auto essais = std::make_shared<int>(30000 / Intervalle);
    QObject::connect(minuteur, &QTimer::timeout, [minuteur, action, essais, vue = attente.vue_] {
        auto* fenetre = qobject_cast<Fenetre*>(QApplication::activeModalWidget());
        if (!fenetre && --*essais > 0) return;
        minuteur->stop();
        minuteur->deleteLater();
        if (!fenetre) return;
        *vue = true;
        action(fenetre);
    });
    minuteur->start();
    return attente;
}

// Runs `action` on the modal window of class T that `declencheur` opens (a click that runs
// exec()), then stops watching. False when no such window came.
template <class T>
bool RepondFenetreModale(const std::function<void()>& declencheur, const std::function<void(T&)>& action)
{
    AttenteFenetre attente = QuandOuverte<T>([&action](T* fenetre) { action(*fenetre); });
    declencheur();
    attente.Arrete();
    return attente.Vue();
}

} // namespace qlm::test
