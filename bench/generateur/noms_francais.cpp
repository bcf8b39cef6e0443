/*
 * Word lists the generator draws from. Each is a function-local static built on the first call and
 * returned by const reference, so every caller shares the same vector. Surnames are in capitals,
 * some with a space. First names come in four lists: pupils or adults, feminine or masculine.
 * Subjects carry weekly hours and an attrait weight. Subject order matters: GenereDisciplines
 * numbers the subjects in this order, and GenereProfesseurs matches teacher counts to them by
 * position.
 */
#include "noms_francais.h"

namespace qlm::gen {

const std::vector<std::string>& NomsDeFamille()
{
    // 160 surnames, eight per row. NomInedit pairs one with a first name, so this count times a
    // first-name list bounds the distinct names it can draw.
    static const std::vector<std::string> noms = {
        "MARTIN", "BERNARD", "THOMAS", "PETIT", "ROBERT", "RICHARD", "DURAND", "DUBOIS",
        "MOREAU", "LAURENT", "SIMON", "MICHEL", "LEFEBVRE", "LEROY", "ROUX", "DAVID",
        "BERTRAND", "MOREL", "FOURNIER", "GIRARD", "BONNET", "DUPONT", "LAMBERT", "FONTAINE",
        "ROUSSEAU", "VINCENT", "MULLER", "LEFEVRE", "FAURE", "ANDRE", "MERCIER", "BLANC",
        "GUERIN", "BOYER", "GARNIER", "CHEVALIER", "FRANCOIS", "LEGRAND", "GAUTHIER", "GARCIA",
        "PERRIN", "ROBIN", "CLEMENT", "MORIN", "NICOLAS", "HENRY", "ROUSSEL", "MATHIEU",
        "GAUTIER", "MASSON", "MARCHAND", "DUVAL", "DENIS", "DUMONT", "MARIE", "LEMAIRE",
        "NOEL", "MEYER", "DUFOUR", "MEUNIER", "BRUN", "BLANCHARD", "GIRAUD", "JOLY",
        "RIVIERE", "LUCAS", "BRUNET", "GAILLARD", "BARBIER", "ARNAUD", "MARTINEZ", "GERARD",
        "ROCHE", "RENARD", "SCHMITT", "ROY", "LEROUX", "COLIN", "VIDAL", "CARON",
        "PICARD", "ROGER", "FABRE", "AUBERT", "LEMOINE", "RENAUD", "DUMAS", "LACROIX",
        "OLIVIER", "PHILIPPE", "BOURGEOIS", "PIERRE", "BENOIT", "REY", "LECLERC", "PAYET",
        "ROLLAND", "LECLERCQ", "GUILLAUME", "LECOMTE", "LOPEZ", "JEAN", "DUPUY", "GUILLOT",
        "HUBERT", "BERGER", "CARPENTIER", "SANCHEZ", "DUPUIS", "MOULIN", "LOUIS", "DESCHAMPS",
        "HUET", "VASSEUR", "PEREZ", "BOUCHER", "FLEURY", "ROYER", "KLEIN", "JACQUET",
        "ADAM", "PARIS", "POIRIER", "MARTY", "AUBRY", "GUYOT", "CARRE", "CHARLES",
        "RENAULT", "CHARPENTIER", "MENARD", "MAILLARD", "BARON", "BERTIN", "BAILLY", "HERVE",
        "SCHNEIDER", "FERNANDEZ", "LE GALL", "COLLET", "LEGER", "BOUVIER", "JULIEN", "PREVOST",
        "MILLET", "PERROT", "DANIEL", "LE ROUX", "COUSIN", "GERMAIN", "BRETON", "BESSON",
        "LANGLOIS", "REMY", "LE GOFF", "PELLETIER", "LEVEQUE", "PERRIER", "LEBLANC", "BARRE",
    };
    return noms;
}

const std::vector<std::string>& PrenomsFeminins(bool adulte)
{
    // 54 pupil first names, the same count as the masculine pupil list, so a pupil of either sex
    // has as many names to draw from.
    static const std::vector<std::string> enfants = {
        "Léa", "Emma", "Chloé", "Manon", "Inès", "Camille", "Sarah", "Jade", "Louise", "Zoé",
        "Lola", "Lina", "Clara", "Léna", "Alice", "Juliette", "Romane", "Anaïs", "Eva", "Mathilde",
        "Lucie", "Julie", "Margaux", "Océane", "Pauline", "Marie", "Laura", "Justine",
        "Noémie", "Charlotte", "Élise", "Maëlys", "Ambre", "Agathe", "Rose", "Anna", "Lou",
        "Capucine", "Héloïse", "Salomé", "Nina", "Éléonore", "Clémence", "Victoire", "Maëlle",
        "Apolline", "Axelle", "Garance", "Louna", "Mila", "Yasmine", "Nour", "Maya", "Elsa",
    };
    // 29 adult first names, as many as the masculine adult list; teachers' names come from these.
    static const std::vector<std::string> adultes = {
        "Céline", "Nathalie", "Isabelle", "Sophie", "Sandrine", "Valérie", "Christine",
        "Catherine", "Véronique", "Hélène", "Aurélie", "Stéphanie", "Anne", "Caroline",
        "Florence", "Béatrice", "Cécile", "Delphine", "Émilie", "Virginie", "Sylvie",
        "Mélanie", "Claire", "Laurence", "Agnès", "Karine", "Myriam", "Séverine", "Corinne",
    };
    // The flag only picks which list is returned; both lists are built on the first call, whatever
    // the flag.
    return adulte ? adultes : enfants;
}

const std::vector<std::string>& PrenomsMasculins(bool adulte)
{
    static const std::vector<std::string> enfants = {
        "Lucas", "Hugo", "Louis", "Nathan", "Gabriel", "Jules", "Arthur", "Raphaël", "Léo",
        "Adam", "Ethan", "Paul", "Tom", "Noah", "Théo", "Maxime", "Mathis", "Enzo", "Clément",
        "Baptiste", "Antoine", "Alexandre", "Quentin", "Romain", "Thomas", "Valentin", "Nolan",
        "Sacha", "Timéo", "Maël", "Noé", "Gaspard", "Victor", "Martin", "Axel", "Évan", "Rayan",
        "Mohamed", "Yanis", "Samuel", "Benjamin", "Kylian", "Lenny", "Mathéo", "Tristan",
        "Robin", "Simon", "Éliott", "Bastien", "Dylan", "Loïc", "Malo", "Aaron", "Ibrahim",
    };
    static const std::vector<std::string> adultes = {
        "Philippe", "Pierre", "Jean", "Olivier", "Nicolas", "François", "Éric", "Laurent",
        "Stéphane", "Christophe", "Frédéric", "Jérôme", "Sébastien", "Thierry", "Patrick",
        "Didier", "Vincent", "Bruno", "Gilles", "Pascal", "Franck", "Hervé", "Cédric",
        "Julien", "Aurélien", "Fabrice", "Xavier", "Régis", "Emmanuel",
    };
    return adulte ? adultes : enfants;
}

const std::vector<MatiereCollege>& MatieresCollege()
{
    // Hours add up to 26.5 per class. ProfesseursParMatiere shares the teachers by hours / 26.5,
    // so with 20 teachers French, at 4.5 hours, gets 20 × 4.5 / 26.5 ≈ 3.4 before rounding. French
    // and mathematics carry the highest attrait, 6, and the two arts subjects the lowest, 0.3.
    static const std::vector<MatiereCollege> matieres = {
        {"Français", "FRA", 4.5, 6},
        {"Mathématiques", "MAT", 4, 6},
        {"Histoire-Géographie", "HG", 3, 2.5},
        {"Anglais", "ANG", 3, 3.5},
        {"Espagnol", "ESP", 2.5, 2},
        {"Sciences de la vie et de la Terre", "SVT", 1.5, 1.2},
        {"Physique-Chimie", "PC", 1.5, 1.2},
        {"Technologie", "TEC", 1.5, 0.6},
        {"Éducation physique et sportive", "EPS", 3, 0.8},
        {"Arts plastiques", "AP", 1, 0.3},
        {"Éducation musicale", "EM", 1, 0.3},
    };
    return matieres;
}

} // namespace qlm::gen
