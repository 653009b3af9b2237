#pragma once
// The output file of a run, held by the run alone from before its first byte to after its
// validation.

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace manad {

// A file the run reads or writes besides its output (the database, TALU.INI, MANAD.INI,
// SRPPARAM.ini): the output may never be one of them. `what` names it in the refusal
// ("a base de dados do exercício").
struct ProtectedFile {
    std::string path;
    std::string what;
};

// The output cannot be used and nothing was changed: the message says why (UTF-8).
class OutputRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether two paths name the same file, links and ".." included: by identity (device and
// inode) when both exist, else by their resolved absolute paths. Never throws but bad_alloc.
bool sameFile(const std::string& a, const std::string& b);

// The protected file that `path` names, or nullptr. Never throws but bad_alloc.
const ProtectedFile* protectedFileAt(const std::string& path, const std::vector<ProtectedFile>& files);

// Opens `path` for writing as a file of its own, with open(2)'s `flags` (O_WRONLY, O_TRUNC...)
// and O_CREAT: a symbolic link at the path, or a file with other hard links, is replaced by a
// new file, never written through; a folder or a device is refused. Returns the descriptor
// (close-on-exec). Throws IoError.
int openReplacingLink(const std::string& path, int flags);

// Writes straight to a file descriptor, unbuffered (ArquivoMANAD buffers), with seeking.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : m_fd(fd) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

private:
    int m_fd;
};

// The output file, exclusively held: an advisory lock on the open descriptor keeps a second
// run (this program or the window, any process) off it for as long as this object lives,
// and the run validates the bytes it reads back through the same descriptor.
class OutputFile {
public:
    // Takes the file at `path` for this run, changing none of its bytes yet: refuses
    // (OutputRefused) a path that is one of `protectedFiles`, and a file another run holds.
    // A symbolic link at the path is replaced by the new file, never written through; so is a
    // file with other hard links. Throws IoError when the path is not a file (a folder, a
    // device) or the system refuses it.
    OutputFile(const std::string& path, const std::vector<ProtectedFile>& protectedFiles);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Empties the file: the run starts writing. Throws IoError.
    void truncate();
    // The stream the run writes through, positioned where the next byte goes.
    std::ostream& stream() { return m_stream; }
    // Drops everything after the first `size` bytes; the stream goes on from there. Throws IoError.
    void cutBack(std::uint64_t size);
    // Reads the file's bytes back from the start through the held descriptor, in pieces,
    // handing each to `sink`. Throws IoError.
    template <typename Sink>
    void readBack(Sink&& sink) const {
        char buffer[1 << 16];
        for (std::uint64_t offset = 0;;) {
            const std::size_t n = readAt(buffer, sizeof buffer, offset);
            if (n == 0) return;
            sink(std::string_view(buffer, n));
            offset += n;
        }
    }
    const std::string& path() const { return m_path; }

private:
    std::size_t readAt(char* buffer, std::size_t size, std::uint64_t offset) const;

    std::string m_path;
    int m_fd = -1;
    DescriptorBuffer m_buffer;
    std::ostream m_stream;
};

}  // namespace manad
