// The test step's result file "Test.xml": every test's result, output, measurements and
// attached files.
#include "Pruvo/plPruvoTestHandler.h"

#include "hosys/Base64.h"
#include "hosys/SystemTools.h"
#include "plSystemTools.h"
#include "plXMLSafe.h"

#include <fstream>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace {

// Base64 turns 3 bytes into 4 characters, so half as much again plus 8 leaves room for padding,
// also on tiny input: 1 byte needs 4 and gets 9, 100 bytes need 136 and get 158. Only the n
// characters written are returned.
std::string Base64(const std::vector<unsigned char>& bytes)
{
  std::vector<unsigned char> out(bytes.size() * 3 / 2 + 8);
  size_t n = plsysBase64_Encode(bytes.data(), bytes.size(), out.data(), 1);
  return std::string(reinterpret_cast<char*>(out.data()), n);
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector, just
// as an empty file does, so a caller that must tell them apart has to test for existence first.
std::vector<unsigned char> ReadBytes(const std::string& path)
{
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

// A measurement whose value is text, escaped.
void WriteNamedText(std::ostream& os,
                    const char* type,
                    const std::string& name,
                    const std::string& value)
{
  // The type is written as it stands, so pass only text that needs no escaping.
  os << "\t\t\t<NamedMeasurement type=\"" << type << "\" name=\"" << plXMLSafe(name) << "\"><Value>"
     << plXMLSafe(value) << "</Value></NamedMeasurement>\n";
}

// CDATA cannot hold its own end marker: each "]]>" is split over two sections.
std::string SafeCData(const std::string& text)
{
  std::string out;
  size_t pos = 0;
  // For "a]]>b" the marker is at 1: three characters, "a]]", go to the first section and pos
  // becomes 3, so that ">b" opens the next one. Neither section then holds the full marker.
  for (size_t at; (at = text.find("]]>", pos)) != std::string::npos; pos = at + 2) {
    out.append(text, pos, at + 2 - pos);
    out += "]]><![CDATA[";
  }
  out.append(text, pos, std::string::npos);
  return out;
}

} // namespace

// Writes the whole document in one pass: the list of names first, then each result in full. The
// times and results must be complete before the call. Writes nothing when XML output is off.
void plPruvoTestHandler::GenerateVoskOutput(std::ostream& os)
{
  plPruvo* d = this->TestDriver;
  if (!d->GetProduceXML()) {
    return;
  }
  d->StartXML(os, this->AppendMode);
  os << "<Testing>\n"
     << "\t<StartDateTime>" << this->StartTimeText << "</StartDateTime>\n"
     << "\t<StartTestTime>" << this->StartTimeSeconds << "</StartTestTime>\n"
     << "\t<TestList>\n";
  for (const plPruvoTestResult& r : this->ResultList) {
    std::string full = d->GetShortPathToFile((r.Path + "/" + r.Name).c_str());
    os << "\t\t<Test>" << plXMLSafe(full) << "</Test>" << std::endl;
  }
  os << "\t</TestList>\n";
  for (plPruvoTestResult& r : this->ResultList) {
    this->WriteTestResultHeader(os, r);
    os << "\t\t<Results>" << std::endl;
    // A test that did not run has no exit value, time or completion status to report, but its
    // command line and output are still written.
    if (r.Status != NOT_RUN) {
      // A test can be COMPLETED with a nonzero exit value, so the status alone does not decide
      // whether the exit details are written.
      if (r.Status != COMPLETED || r.ExitValue != 0) {
        WriteNamedText(os, "text/string", "Exit Code", GetTestStatus(r.Status));
        WriteNamedText(os, "text/string", "Exit Value", std::to_string(r.ExitValue));
      }
      // Already finished XML elements, hence not escaped again.
      os << r.RegressionImages;
      os << "\t\t\t<NamedMeasurement type=\"numeric/double\" name=\"Execution Time\"><Value>"
         << r.ExecutionTime << "</Value></NamedMeasurement>\n";
      if (!r.Reason.empty()) {
        WriteNamedText(
          os, "text/string", r.Status == COMPLETED ? "Pass Reason" : "Fail Reason", r.Reason);
      }
      WriteNamedText(os, "text/string", "Completion Status", r.CompletionStatus);
    }
    WriteNamedText(os, "text/string", "Command Line", r.FullCommandLine);
    // A result may come without properties; the pointer is tested here and in the functions that
    // write the labels and attachments.
    if (r.Properties) {
      for (const auto& m : r.Properties->Measurements) {
        WriteNamedText(os, "text/string", m.first, m.second);
      }
    }
    // The attributes tell the reader that the output must be decoded and unpacked; the text in
    // Output is already in that form.
    os << "\t\t\t<Measurement>\n"
       << "\t\t\t\t<Value"
       << (r.OutputCompressed ? " encoding=\"base64\" compression=\"gzip\">" : ">")
       << plXMLSafe(r.Output) << "</Value>\n"
       << "\t\t\t</Measurement>\n"
       << "\t\t</Results>\n";
    this->AttachFiles(os, r);
    this->WriteTestResultFooter(os, r);
  }
  // The elapsed minutes are cut, not rounded, to one decimal: 100 seconds divided by 6 is 16 after
  // the cast, which gives 1.6.
  os << "\t<EndDateTime>" << this->EndTimeText << "</EndDateTime>\n"
     << "\t<EndTestTime>" << this->EndTimeSeconds << "</EndTestTime>\n"
     << "<ElapsedMinutes>" << static_cast<int>(this->TestingDuration / 6) / 10.0
     << "</ElapsedMinutes>"
     << "</Testing>" << std::endl;
  d->EndXML(os);
}

// Leaves the Test element open for the results and attachments; WriteTestResultFooter closes it,
// so the two must be called as a pair. Every status other than COMPLETED and NOT_RUN, a time-out
// for instance, is written as "failed".
void plPruvoTestHandler::WriteTestResultHeader(std::ostream& os, const plPruvoTestResult& r)
{
  plPruvo* d = this->TestDriver;
  os << "\t<Test Status=\""
     << (r.Status == COMPLETED ? "passed" : (r.Status == NOT_RUN ? "notrun" : "failed")) << "\">\n"
     << "\t\t<Name>" << plXMLSafe(r.Name) << "</Name>\n"
     << "\t\t<Path>" << plXMLSafe(d->GetShortPathToFile(r.Path.c_str())) << "</Path>\n"
     << "\t\t<FullName>" << plXMLSafe(d->GetShortPathToFile((r.Path + "/" + r.Name).c_str()))
     << "</FullName>\n"
     << "\t\t<FullCommandLine>" << plXMLSafe(r.FullCommandLine) << "</FullCommandLine>\n";
}

void plPruvoTestHandler::WriteTestResultFooter(std::ostream& os, const plPruvoTestResult& r)
{
  if (r.Properties && !r.Properties->Labels.empty()) {
    os << "\t\t<Labels>\n";
    for (const std::string& l : r.Properties->Labels) {
      os << "\t\t\t<Label>" << plXMLSafe(l) << "</Label>\n";
    }
    os << "\t\t</Labels>\n";
  }
  os << "\t</Test>" << std::endl;
}

// The files for failures are appended to the test's own record, so this should run once per
// result: another call would attach them again. NOT_RUN counts as a failure here.
void plPruvoTestHandler::AttachFiles(std::ostream& os, plPruvoTestResult& r)
{
  if (!r.Properties) {
    return;
  }
  plPruvoTestProperties& p = *r.Properties;
  if (r.Status != COMPLETED && !p.AttachedFilesOnFail.empty()) {
    p.AttachedFiles.insert(
      p.AttachedFiles.end(), p.AttachedFilesOnFail.begin(), p.AttachedFilesOnFail.end());
  }
  for (const std::string& file : p.AttachedFiles) {
    // When packing fails the text is empty and the element is still written, with the file's name
    // and no content.
    std::string text = this->EncodeFile(file);
    os << "\t\t<NamedMeasurement name=\"Attached File\" encoding=\"base64\" "
          "compression=\"tar/gzip\" filename=\""
       << plXMLSafe(plsys::SystemTools::GetFilenameName(file)) << "\" type=\"file\">\n"
       << "\t\t\t<Value>\n\t\t\t" << text << "\n\t\t\t</Value>\n\t\t</NamedMeasurement>\n";
  }
}

// Packs the file into a temporary archive, reads that back and returns it in base64. The archive
// is removed on each path once it exists. Empty after a logged error.
std::string plPruvoTestHandler::EncodeFile(const std::string& file)
{
  // A fresh name in the build tree's scratch directory: the attached file's own directory may
  // not be writable, and a fixed name there could overwrite a file of the same name.
  std::string dir = this->TestDriver->GetBinaryDir() + "/Testing/Temporary";
  plsys::SystemTools::MakeDirectory(dir.c_str());
  std::string tarFile = dir + "/attachXXXXXX";
  // mkstemp writes the chosen name over the six X characters, so it needs the string's own buffer.
  // It also creates the file, which reserves the name.
  int fd = mkstemp(&tarFile[0]);
  if (fd < 0) {
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Error creating tar while attaching file: " << file << std::endl);
    return std::string();
  }
  // Only the name is needed from here on, as CreateTar opens the archive by path.
  close(fd);
  std::vector<plsys::String> files{ plsys::String(file) };
  if (!plSystemTools::CreateTar(tarFile.c_str(), files, true, false, false)) {
    plsys::SystemTools::RemoveFile(tarFile.c_str());
    plPruvoLog(this->TestDriver,
               ERROR_MESSAGE,
               "Error creating tar while attaching file: " << file << std::endl);
    return std::string();
  }
  std::vector<unsigned char> bytes = ReadBytes(tarFile);
  plsys::SystemTools::RemoveFile(tarFile.c_str());
  return Base64(bytes);
}

namespace {

const char* const Blanks = "[ \t\r\n]*";
// Each use adds two groups, the attribute's name and its value. Attribute i, counted from 0, is
// therefore in groups 1 + 2i and 2 + 2i, and with two attributes the text after the tag is group
// 5. Another group in this pattern would shift all those numbers.
const char* const Attribute = "(name|type|encoding|compression)=\"([^\"]*)\"";

// Matches a tag with exactly the given number of attributes, in whatever order they were printed.
std::string TagPattern(const char* tag, int attributes, const char* tail)
{
  std::string p = std::string("<") + tag;
  for (int i = 0; i < attributes; ++i) {
    p += Blanks;
    p += Attribute;
  }
  return p + Blanks + ">" + tail;
}

// The captured attributes of a match, written as name="value" pairs, escaped.
std::string Attributes(const plsys::RegularExpression& re, int count)
{
  std::string out;
  // The count must be the one the pattern was built with, or the groups read are not attributes.
  for (int i = 0; i < count; ++i) {
    std::ostringstream a;
    a << " " << re.group_text(1 + 2 * i) << "=\"" << plXMLSafe(re.group_text(2 + 2 * i)) << "\"";
    out += a.str();
  }
  return out;
}

} // namespace

// Works on a copy of the output: each round converts one tag and cuts it out, and the loop ends
// with the first round that finds none. The elements thus come out grouped by kind of tag, not in
// the order printed.
std::string plPruvoTestHandler::GenerateRegressionImages(const std::string& xml)
{
  plsys::RegularExpression withAttrs[3] = {
    plsys::RegularExpression(TagPattern("VoskMeasurement", 2, "([^<]*)</VoskMeasurement>").c_str()),
    plsys::RegularExpression(TagPattern("VoskMeasurement", 3, "([^<]*)</VoskMeasurement>").c_str()),
    plsys::RegularExpression(TagPattern("VoskMeasurement", 4, "([^<]*)</VoskMeasurement>").c_str())
  };
  // The start and end are searched separately because the text between them may contain "<", which
  // the plain patterns do not accept in a value.
  plsys::RegularExpression cdataStart(
    (TagPattern("VoskMeasurement", 2, "") + Blanks + "<!\\[CDATA\\[").c_str());
  plsys::RegularExpression cdataEnd((std::string("]]>") + Blanks + "</VoskMeasurement>").c_str());
  plsys::RegularExpression measurementFile(
    TagPattern("VoskMeasurementFile", 2, "([^<]*)</VoskMeasurementFile>").c_str());

  std::string cxml = xml;
  std::ostringstream ostr;
  for (bool done = false; !done;) {
    done = true;
    for (int n = 0; n < 3 && done; ++n) {
      plsys::RegularExpression& re = withAttrs[n];
      if (re.find(cxml)) {
        // Entry n was built for n + 2 attributes, and the value follows their groups: with three
        // attributes it is group 7.
        int count = n + 2;
        ostr << "\t\t\t<NamedMeasurement" << Attributes(re, count) << "><Value>"
             << plXMLSafe(re.group_text(2 * count + 1)) << "</Value></NamedMeasurement>\n";
        // The match refers to positions in cxml, so the text is cut only after the groups have
        // been used.
        cxml.erase(re.group_start(0), re.group_end(0) - re.group_start(0));
        done = false;
      }
    }
    if (!done) {
      continue;
    }
    // An end that lies before the start belongs to something else, and the length computed below
    // would be wrong.
    if (cdataStart.find(cxml) && cdataEnd.find(cxml) &&
        cdataEnd.group_start(0) >= cdataStart.group_end(0)) {
      size_t from = cdataStart.group_end(0);
      // The text can still hold an end marker that no closing tag follows, so it has to be split
      // before it goes into a new section.
      ostr << "\t\t\t<NamedMeasurement" << Attributes(cdataStart, 2) << "><Value><![CDATA["
           << SafeCData(cxml.substr(from, cdataEnd.group_start(0) - from))
           << "]]></Value></NamedMeasurement>\n";
      cxml.erase(cdataStart.group_start(0), cdataEnd.group_end(0) - cdataStart.group_start(0));
      done = false;
      continue;
    }
    if (measurementFile.find(cxml)) {
      this->WriteMeasurementFile(ostr, measurementFile);
      cxml.erase(measurementFile.group_start(0),
                 measurementFile.group_end(0) - measurementFile.group_start(0));
      done = false;
    }
  }
  return ostr.str();
}

// Expects a match of the two-attribute file pattern, whose group 5 is the file name. Writes the
// file in base64, or a text message when it is empty or does not exist, so that the measurement is
// still reported.
void plPruvoTestHandler::WriteMeasurementFile(std::ostream& ostr, plsys::RegularExpression& re)
{
  std::string filename = plPruvo::CleanString(re.group_text(5));
  if (plsys::SystemTools::FileExists(filename.c_str())) {
    std::vector<unsigned char> bytes = ReadBytes(filename);
    if (bytes.empty()) {
      ostr << "\t\t\t<NamedMeasurement";
      for (int i = 0; i < 2; ++i) {
        std::string name = re.group_text(1 + 2 * i);
        // The value is now a message instead of the file's content, so the declared type is
        // replaced by a text type; the other attribute is kept.
        std::string value =
          plsys::SystemTools::LowerCase(name) == "type" ? "text/string" : re.group_text(2 + 2 * i);
        ostr << " " << name << "=\"" << plXMLSafe(value) << "\"";
      }
      ostr << " encoding=\"none\"><Value>Image " << plXMLSafe(filename)
           << " is empty</Value></NamedMeasurement>";
      return;
    }
    std::string text = Base64(bytes);
    ostr << "\t\t\t<NamedMeasurement" << Attributes(re, 2) << " encoding=\"base64\">\n"
         << "\t\t\t\t<Value>";
    for (size_t i = 0; i < text.size(); ++i) {
      ostr << text[i];
      if (i % 60 == 0 && i > 0) {
        ostr << "\n";
      }
    }
    ostr << "</Value>\n\t\t\t</NamedMeasurement>\n";
    return;
  }
  // The attributes may come in either order: if the type was printed first, group 1 is "type" and
  // the measurement's name is in group 4.
  std::string name = re.group_text(1) == "name" ? re.group_text(2) : re.group_text(4);
  ostr << "\t\t\t<NamedMeasurement name=\"" << plXMLSafe(name)
       << "\" text=\"text/string\"><Value>File " << plXMLSafe(filename)
       << " not found</Value></NamedMeasurement>\n";
  plPruvoLog(
    this->TestDriver, HANDLER_OUTPUT, "File \"" << filename << "\" not found." << std::endl);
}
