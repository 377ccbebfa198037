// Anchor for the tidvex_app library; the view models add their own sources.
namespace tidvex { int viewModelsAnchor = 0; }
