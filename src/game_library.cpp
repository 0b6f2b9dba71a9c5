// Anchors the game library so it links while some folders are still empty.
namespace ringfall {
int GameLibraryAnchor() { return 0; }
}  // namespace ringfall
