// Blocks in openNURBS: ON_InstanceDefinition (a named definition with a
// uuid) and ON_InstanceRef (a placement of a definition by its uuid under a
// transform).
#ifndef OPENNURBS_INSTANCE_INC_
#define OPENNURBS_INSTANCE_INC_

#include <string>

#include "opennurbs_object.h"
#include "opennurbs_uuid.h"
#include "opennurbs_xform.h"

class ON_CLASS ON_InstanceDefinition : public ON_Geometry {
 public:
  ON_InstanceDefinition() : m_uuid(ON_nil_uuid) {}

  // The name; empty (never null) when none was set.
  const wchar_t* Name() const { return m_name.c_str(); }
  // A null name clears it.
  void SetName(const wchar_t* name) { m_name = name ? name : L""; }
  ON_UUID Uuid() const { return m_uuid; }
  void SetUuid(const ON_UUID& uuid) { m_uuid = uuid; }

  // Valid when it has a uuid.
  bool IsValid() const;

  ON_UUID m_uuid;

 private:
  std::wstring m_name;
};

class ON_CLASS ON_InstanceRef : public ON_Geometry {
 public:
  ON_InstanceRef()
      : m_instance_definition_uuid(ON_nil_uuid), m_xform(ON_Xform::IdentityTransformation) {}

  ON_UUID m_instance_definition_uuid;
  ON_Xform m_xform;  // definition to world

  // Valid when it names a definition and every transform entry is finite.
  bool IsValid() const;
};

#endif  // OPENNURBS_INSTANCE_INC_
