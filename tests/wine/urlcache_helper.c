/* A Windows program that works Wine's own URL cache for the tests and the benchmark. It runs
 * the commands of its command line in turn and prints one tab-separated line per result:
 *
 *   cookie URL DATA        InternetSetCookieA              ok | error CODE
 *   file URL TEXT EXT      a cached file of TEXT, committed ok PATH | error CODE
 *   visit URL              a history entry "Visited: <user>@URL"  ok FULLURL | error CODE
 *   list PATTERN           FindFirst/NextUrlCacheEntryA    entry ... lines, then end CODE
 *                          ("*" searches without a text)
 *   info URL               GetUrlCacheEntryInfoA           entry ... | error CODE
 *   delete URL             DeleteUrlCacheEntryA            ok | error CODE
 *   retrieve URL           RetrieveUrlCacheEntryFileA      ok | error CODE  (locks the entry)
 *   unlock URL             UnlockUrlCacheEntryFileA        ok | error CODE
 *   fill N KIND            N new entries of KIND (cookie, file, visit); seconds S
 *   clear PATTERN          lists, then deletes every entry found; cleared COUNT, seconds S
 *
 * An entry line: entry URL TYPE USES HITS SIZE MODIFIED EXPIRES ACCESSED SYNCED LOCALFILE EXT
 * EXEMPT HEADER, numbers in decimal, file times as 64-bit numbers, the header in hex. Only the
 * work itself is timed, so that Wine's start-up is not counted. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>
#include <wininet.h>

static char* entry_buffer;
static DWORD entry_room;

static unsigned long long time_value(FILETIME time) {
  return ((unsigned long long)time.dwHighDateTime << 32) | time.dwLowDateTime;
}

static FILETIME file_time(unsigned long long value) {
  FILETIME time;
  time.dwLowDateTime = (DWORD)value;
  time.dwHighDateTime = (DWORD)(value >> 32);
  return time;
}

static const char* text(const char* value) {
  return value ? value : "";
}

static void print_entry(const INTERNET_CACHE_ENTRY_INFOA* entry) {
  DWORD i;
  printf("entry\t%s\t%lu\t%lu\t%lu\t%llu\t%llu\t%llu\t%llu\t%llu\t%s\t%s\t%lu\t",
         text(entry->lpszSourceUrlName), entry->CacheEntryType, entry->dwUseCount, entry->dwHitRate,
         ((unsigned long long)entry->dwSizeHigh << 32) | entry->dwSizeLow,
         time_value(entry->LastModifiedTime), time_value(entry->ExpireTime),
         time_value(entry->LastAccessTime), time_value(entry->LastSyncTime),
         text(entry->lpszLocalFileName), text(entry->lpszFileExtension), entry->dwExemptDelta);
  for (i = 0; entry->lpHeaderInfo && i < entry->dwHeaderInfoSize; ++i) {
    printf("%02x", (unsigned char)entry->lpHeaderInfo[i]);
  }
  printf("\n");
}

static void print_result(BOOL done) {
  if (done) {
    printf("ok\n");
  } else {
    printf("error\t%lu\n", GetLastError());
  }
}

static void grow(DWORD needed) {
  if (needed <= entry_room) return;
  free(entry_buffer);
  entry_buffer = malloc(needed);
  entry_room = needed;
}

static INTERNET_CACHE_ENTRY_INFOA* entry_room_for(DWORD* size) {
  *size = entry_room;
  return (INTERNET_CACHE_ENTRY_INFOA*)entry_buffer;
}

/* The first entry of a search, the buffer grown as the cache asks. */
static HANDLE find_first(const char* pattern, INTERNET_CACHE_ENTRY_INFOA** entry) {
  for (;;) {
    DWORD size;
    HANDLE search;
    *entry = entry_room_for(&size);
    search = FindFirstUrlCacheEntryA(pattern, *entry, &size);
    if (search || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return search;
    grow(size);
  }
}

static BOOL find_next(HANDLE search, INTERNET_CACHE_ENTRY_INFOA** entry) {
  for (;;) {
    DWORD size;
    *entry = entry_room_for(&size);
    if (FindNextUrlCacheEntryA(search, *entry, &size)) return TRUE;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return FALSE;
    grow(size);
  }
}

static const char* pattern_of(const char* argument) {
  return strcmp(argument, "*") == 0 ? NULL : argument;
}

static void list(const char* pattern) {
  INTERNET_CACHE_ENTRY_INFOA* entry;
  HANDLE search = find_first(pattern_of(pattern), &entry);
  if (search) {
    do print_entry(entry);
    while (find_next(search, &entry));
  }
  printf("end\t%lu\n", GetLastError());
  if (search) FindCloseUrlCache(search);
}

static void info(const char* url) {
  for (;;) {
    DWORD size;
    INTERNET_CACHE_ENTRY_INFOA* entry = entry_room_for(&size);
    if (GetUrlCacheEntryInfoA(url, entry, &size)) {
      print_entry(entry);
      return;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    grow(size);
  }
  printf("error\t%lu\n", GetLastError());
}

static void retrieve(const char* url) {
  for (;;) {
    DWORD size;
    INTERNET_CACHE_ENTRY_INFOA* entry = entry_room_for(&size);
    if (RetrieveUrlCacheEntryFileA(url, entry, &size, 0)) {
      printf("ok\n");
      return;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    grow(size);
  }
  printf("error\t%lu\n", GetLastError());
}

/* Times the tests can check: modified 2020-01-02 03:04:06 UTC, expiring 2030-06-07 08:09:10. */
static const unsigned long long kModified = 132224078460000000ULL;
static const unsigned long long kExpires = 135515237500000000ULL;
static const char kHeader[] = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n";

static BOOL add_file(const char* url, const char* content, const char* extension, char* path) {
  HANDLE file;
  DWORD written = 0;
  if (!CreateUrlCacheEntryA(url, 0, extension, path, 0)) return FALSE;
  file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  WriteFile(file, content, (DWORD)strlen(content), &written, NULL);
  CloseHandle(file);
  return CommitUrlCacheEntryA(url, path, file_time(kExpires), file_time(kModified),
                              NORMAL_CACHE_ENTRY, (LPBYTE)kHeader, sizeof kHeader - 1, extension,
                              NULL);
}

static BOOL add_visit(const char* url, char* full) {
  char user[256];
  DWORD size = sizeof user;
  if (!GetUserNameA(user, &size)) return FALSE;
  snprintf(full, 1024, "Visited: %s@%s", user, url);
  return CommitUrlCacheEntryA(full, NULL, file_time(kExpires), file_time(kModified),
                              URLHISTORY_CACHE_ENTRY, NULL, 0, NULL, NULL);
}

static double seconds_since(LARGE_INTEGER start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return (double)(now.QuadPart - start.QuadPart) / (double)frequency.QuadPart;
}

static int fill(long count, const char* kind) {
  LARGE_INTEGER start;
  long i;
  char url[512], data[512], path[MAX_PATH], full[1024];
  QueryPerformanceCounter(&start);
  for (i = 0; i < count; ++i) {
    BOOL done;
    if (strcmp(kind, "cookie") == 0) {
      snprintf(url, sizeof url, "http://h%ld.example/", i);
      snprintf(data, sizeof data, "c=%ld; expires=Fri, 01 Jan 2038 00:00:00 GMT", i);
      done = InternetSetCookieA(url, NULL, data);
    } else if (strcmp(kind, "file") == 0) {
      snprintf(url, sizeof url, "http://f.example/%ld", i);
      done = add_file(url, "x", "txt", path);
    } else {
      snprintf(url, sizeof url, "v/%ld", i);
      done = add_visit(url, full);
    }
    if (!done) {
      printf("error\t%lu\tafter\t%ld\n", GetLastError(), i);
      return 1;
    }
  }
  printf("seconds\t%.6f\n", seconds_since(start));
  return 0;
}

static void clear(const char* pattern) {
  LARGE_INTEGER start;
  INTERNET_CACHE_ENTRY_INFOA* entry;
  HANDLE search;
  long cleared = 0;
  QueryPerformanceCounter(&start);
  search = find_first(pattern_of(pattern), &entry);
  if (search) {
    do {
      if (DeleteUrlCacheEntryA(entry->lpszSourceUrlName)) ++cleared;
    } while (find_next(search, &entry));
    FindCloseUrlCache(search);
  }
  printf("cleared\t%ld\n", cleared);
  printf("seconds\t%.6f\n", seconds_since(start));
}

int main(int argc, char** argv) {
  int at = 1;
  grow(65536);
  while (at < argc) {
    const char* command = argv[at];
    int left = argc - at - 1;
    char path[MAX_PATH], full[1024];
    if (strcmp(command, "cookie") == 0 && left >= 2) {
      print_result(InternetSetCookieA(argv[at + 1], NULL, argv[at + 2]));
      at += 3;
    } else if (strcmp(command, "file") == 0 && left >= 3) {
      if (add_file(argv[at + 1], argv[at + 2], argv[at + 3], path)) {
        printf("ok\t%s\n", path);
      } else {
        print_result(FALSE);
      }
      at += 4;
    } else if (strcmp(command, "visit") == 0 && left >= 1) {
      if (add_visit(argv[at + 1], full)) {
        printf("ok\t%s\n", full);
      } else {
        print_result(FALSE);
      }
      at += 2;
    } else if (strcmp(command, "list") == 0 && left >= 1) {
      list(argv[at + 1]);
      at += 2;
    } else if (strcmp(command, "info") == 0 && left >= 1) {
      info(argv[at + 1]);
      at += 2;
    } else if (strcmp(command, "delete") == 0 && left >= 1) {
      print_result(DeleteUrlCacheEntryA(argv[at + 1]));
      at += 2;
    } else if (strcmp(command, "retrieve") == 0 && left >= 1) {
      retrieve(argv[at + 1]);
      at += 2;
    } else if (strcmp(command, "unlock") == 0 && left >= 1) {
      print_result(UnlockUrlCacheEntryFileA(argv[at + 1], 0));
      at += 2;
    } else if (strcmp(command, "fill") == 0 && left >= 2) {
      if (fill(atol(argv[at + 1]), argv[at + 2]) != 0) return 1;
      at += 3;
    } else if (strcmp(command, "clear") == 0 && left >= 1) {
      clear(argv[at + 1]);
      at += 2;
    } else {
      fprintf(stderr, "usage: see the top of urlcache_helper.c (at \"%s\")\n", command);
      return 2;
    }
    fflush(stdout);
  }
  return 0;
}
