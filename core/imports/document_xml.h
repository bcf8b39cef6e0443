#pragma once
// Read access to an XML export: the document loaded whole, its elements walked by name.
// Loading never touches the network, never substitutes entities and never loads an
// external DTD or entity; texts come out in UTF-8 whatever encoding the file declares.
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/base/erreurs.h"

namespace qlm {

// The file is not well-formed XML (or cannot be read as XML at all).
class ErreurAnalyseXML : public ErreurQuelmo {
public:
    using ErreurQuelmo::ErreurQuelmo;
};

// A required attribute or child value is absent.
class ErreurDonneeAbsente : public ErreurQuelmo {
public:
    using ErreurQuelmo::ErreurQuelmo;
};

// One element of a loaded document; null when a lookup found nothing.
class ElementXML {
public:
    ElementXML() = default;
    explicit ElementXML(xmlNode* noeud) : noeud_(noeud) {}
    explicit operator bool() const { return noeud_ != nullptr; }

    // Name without namespace prefix.
    std::string NomLocal() const;
    // The child elements in document order (text, comments and processing instructions skipped).
    std::vector<ElementXML> Enfants() const;
    // The first child element with this name, or null.
    ElementXML Enfant(const char* nom) const;
    // The text held directly by the element (an empty element gives "").
    std::string Texte() const;
    // The attribute's value, none when absent.
    std::optional<std::string> Attribut(const char* nom) const;
    // The text of the named child, none when there is no such child.
    std::optional<std::string> ValeurEnfant(const char* nom) const;
    // The same, an absence raising ErreurDonneeAbsente.
    std::string AttributRequis(const char* nom) const;
    std::string ValeurEnfantRequise(const char* nom) const;
    // The text of the named child, "" when there is none.
    std::string TexteEnfant(const char* nom) const { return ValeurEnfant(nom).value_or(std::string()); }

private:
    xmlNode* noeud_ = nullptr;
};

class DocumentXML {
public:
    // Loads the file; ErreurAnalyseXML when it is not well-formed, ErreurQuelmo naming it
    // when it is no regular file or passes the import sources' cap.
    explicit DocumentXML(const std::string& chemin);
    ElementXML Racine() const;

private:
    struct Liberation {
        void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
    };
    std::unique_ptr<xmlDoc, Liberation> document_;
};

} // namespace qlm
