// The resource files are attached to this library by CMake; this unit only gives the library a body.
namespace zv {
int ResourcesVersion() {
    return 1;
}
}  // namespace zv
