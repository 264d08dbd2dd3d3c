// Placeholder translation unit so the module links; the entry point
// IT_Driver lives in driver/.
namespace {
[[maybe_unused]] constexpr int kModulePlaceholder = 0;
}
