/*
 * Turns a popup description into GTK menu items, each command item carrying a heap record with its
 * id and a copy of the handler. GTK's "activate" signal hands that record to the callback, and the
 * signal connection owns it from then on.
 */
#include "platform/gtk/gtk_menu_builder.h"

#include <memory>

namespace platform::gtk {
namespace {

// What an item's activation needs; freed with the item.
struct ItemCommand {
    std::function<void(int)> onCommand;
    int id = 0;
};

void OnItemActivate(GtkMenuItem* /*item*/, gpointer data) {
    const ItemCommand& command = *static_cast<ItemCommand*>(data);
    // A copy: the handler may destroy the menu, and this record with it.
    const std::function<void(int)> onCommand = command.onCommand;
    const int id = command.id;
    if (onCommand) {
        onCommand(id);
    }
}

// GLib calls this when the signal closure is finalised, which ties the record's life to the
// connection.
void FreeItemCommand(gpointer data, GClosure* /*closure*/) {
    delete static_cast<ItemCommand*>(data);
}

} // namespace

// "Save &As_1" becomes "Save _As__1": a single '_' would be read by GTK as a mnemonic marker, so
// literal ones are doubled.
std::string MnemonicLabel(std::string_view text) {
    std::string label;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                label += '&';
                // Skips the second '&', so "R&&D" gives "R&D" and no mnemonic.
                ++i;
            } else {
                label += '_';
            }
        } else if (c == '_') {
            label += "__";
        } else {
            label += c;
        }
    }
    return label;
}

GtkWidget* BuildMenu(const MenuPopup& popup, const std::function<void(int)>& onCommand) {
    GtkWidget* menu = gtk_menu_new();
    for (const MenuItem& item : popup.items) {
        GtkWidget* widget = nullptr;
        if (item.IsSeparator()) {
            widget = gtk_separator_menu_item_new();
        } else {
            widget = gtk_menu_item_new_with_mnemonic(MnemonicLabel(item.text).c_str());
            auto command = std::make_unique<ItemCommand>(ItemCommand{onCommand, item.id});
            // release() passes ownership to the connection; FreeItemCommand is the matching
            // delete.
            g_signal_connect_data(widget, "activate", G_CALLBACK(OnItemActivate), command.release(),
                                  FreeItemCommand, GConnectFlags{});
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
        gtk_widget_show(widget);
    }
    return menu;
}

} // namespace platform::gtk
