// Keeps the window library non-empty while it has no window of its own.
namespace quelmo_ui { int version_interface() { return 1; } }
