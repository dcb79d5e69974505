#include "services/user_key_mask.h"

std::string MaskUserKey(std::string_view key) {
  std::string masked(key);
  const std::size_t keep = key.size() > 4 ? 4 : 0;
  for (std::size_t i = 0; i + keep < masked.size(); ++i) masked[i] = '*';
  return masked;
}
