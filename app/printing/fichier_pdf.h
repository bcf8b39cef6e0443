#pragma once
// The folder and files of the "Fichier PDF" printer.
#include <string>

namespace qlm {

// The folder "Impressions" of the data folder, ending with '/' ("" before the folders
// are set).
std::string DossierImpressions();

// The folder exists or can be made, and a file can be written in it.
bool DossierImpressionsUtilisable();

// A new file of the folder for a job: the job title made fit for a file name, then
// " (2)", " (3)"... when that name is taken.
std::string CheminTravailPdf(const std::string& titre);

} // namespace qlm
