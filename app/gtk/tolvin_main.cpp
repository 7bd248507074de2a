// The Linux program: Tolvin's main window on a GTK 3 desktop, beside the game in the browser.

#include "app/gtk/gtk_platform.h"
#include "app/program.h"

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    std::string why;
    std::unique_ptr<app::gtk::GtkPlatform> platform =
        app::gtk::GtkPlatform::Create(argc, argv, why);
    if (platform == nullptr) {
        std::cerr << "tolvin: " << why << '\n';
        return 1;
    }
    app::Program program(platform->Services());
    program.Run();
    return 0;
}
