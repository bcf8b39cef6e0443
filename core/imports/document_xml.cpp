/*
 * Wraps a libxml2 document in an owner that frees it, and hands out its elements as light handles
 * that walk children, texts and attributes by name. A handle is a bare node pointer, so it stays
 * valid only while the DocumentXML that loaded it lives. A null handle answers every query with an
 * empty string, an empty list or an absent value.
 */
#include "imports/document_xml.h"

#include <libxml/parser.h>

#include "data/files/lecture_fichier.h"
#include "text/casse.h"

namespace qlm {

namespace {

// These only reinterpret the character type between libxml2's xmlChar and char, with no copy or
// conversion.
const xmlChar* X(const char* texte) { return reinterpret_cast<const xmlChar*>(texte); }
const char* C(const xmlChar* texte) { return reinterpret_cast<const char*>(texte); }

} // namespace

std::string ElementXML::NomLocal() const { return noeud_ ? C(noeud_->name) : std::string(); }

std::vector<ElementXML> ElementXML::Enfants() const
{
    std::vector<ElementXML> enfants;
    if (!noeud_) return enfants;
    for (xmlNode* enfant = noeud_->children; enfant; enfant = enfant->next)
        if (enfant->type == XML_ELEMENT_NODE) enfants.emplace_back(enfant);
    return enfants;
}

ElementXML ElementXML::Enfant(const char* nom) const
{
    if (!noeud_) return ElementXML();
    for (xmlNode* enfant = noeud_->children; enfant; enfant = enfant->next)
        if (enfant->type == XML_ELEMENT_NODE && xmlStrcmp(enfant->name, X(nom)) == 0) return ElementXML(enfant);
    return ElementXML();
}

// Only the text and CDATA nodes directly under the element: an entity reference that was
// not substituted contributes nothing.
std::string ElementXML::Texte() const
{
    std::string texte;
    if (!noeud_) return texte;
    for (xmlNode* enfant = noeud_->children; enfant; enfant = enfant->next)
        if ((enfant->type == XML_TEXT_NODE || enfant->type == XML_CDATA_SECTION_NODE) && enfant->content)
            texte += C(enfant->content);
    return texte;
}

std::optional<std::string> ElementXML::Attribut(const char* nom) const
{
    if (!noeud_) return std::nullopt;
    for (xmlAttr* attribut = noeud_->properties; attribut; attribut = attribut->next) {
        if (xmlStrcmp(attribut->name, X(nom)) != 0) continue;
        std::string valeur;
        // The attribute's text nodes are joined in order; a present but empty attribute gives "",
        // which differs from the absent case.
        for (xmlNode* partie = attribut->children; partie; partie = partie->next)
            if (partie->type == XML_TEXT_NODE && partie->content) valeur += C(partie->content);
        return valeur;
    }
    return std::nullopt;
}

std::optional<std::string> ElementXML::ValeurEnfant(const char* nom) const
{
    const ElementXML enfant = Enfant(nom);
    // A child that exists but holds no text gives "", not none.
    if (!enfant) return std::nullopt;
    return enfant.Texte();
}

std::string ElementXML::AttributRequis(const char* nom) const
{
    std::optional<std::string> valeur = Attribut(nom);
    // The error names the missing attribute so the caller can report which one.
    if (!valeur) throw ErreurDonneeAbsente(std::string("Attribut ") + nom + " absent.");
    return *valeur;
}

std::string ElementXML::ValeurEnfantRequise(const char* nom) const
{
    std::optional<std::string> valeur = ValeurEnfant(nom);
    if (!valeur) throw ErreurDonneeAbsente(std::string("Elément ") + nom + " absent.");
    return *valeur;
}

DocumentXML::DocumentXML(const std::string& chemin)
{
    std::string octets;
    const LectureFichier lecture = LitFichierEntier(chemin, octets, TailleMaxSourceImport);
    if (lecture != LectureFichier::Lue)
        throw ErreurQuelmo(TexteLectureRefusee(chemin, lecture, TailleMaxSourceImport));
    // No network, no entity substitution, no external DTD; the parser's own messages silenced
    // (the caller reports the failure).
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // Cleared first, so the error read after a failure belongs to this parse and not to an earlier
    // call.
    xmlResetLastError();
    document_.reset(xmlReadMemory(octets.data(), int(octets.size()), chemin.c_str(), nullptr, options));
    // A document without a root element is refused like an unparsable one, so Racine always finds
    // a root on a constructed object.
    if (!document_ || !xmlDocGetRootElement(document_.get())) {
        const xmlError* erreur = xmlGetLastError();
        std::string texte = "Le fichier " + chemin + " n'est pas un document XML bien formé";
        // libxml2's own message, passed through Elague, is added to the text only when the library
        // recorded one.
        if (erreur && erreur->message) texte += " : " + Elague(erreur->message);
        throw ErreurAnalyseXML(texte);
    }
}

ElementXML DocumentXML::Racine() const { return ElementXML(xmlDocGetRootElement(document_.get())); }

} // namespace qlm
