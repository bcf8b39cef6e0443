// qlm-batch: drives the core on a data folder without any window.
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "Usage : qlm-batch <dossier de base> <commande> [arguments]" << std::endl;
        return 2;
    }
    std::cerr << "Commande inconnue : " << argv[2] << std::endl;
    return 2;
}
