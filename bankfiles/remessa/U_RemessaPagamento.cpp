#include "remessa/U_RemessaPagamento.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CheckCGC.h"
#include "CheckCPF.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "U_ERP_Consultas.h"
#include "remessa/U_Relatorio_Log_Remessa_Pagfor.h"
#include "Interacao.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "cnab/Registro.h"
#include "TParams.h"
#include "DateTime.h"
#include "Strings.h"
#include "Variants.h"

// ---- Problem log ----

void IniciaExecucaoRemessa(const QString &programa)
{
    ProgramaRemessa = programa;
    ErroRemessa = 0;
    TQuery q;
    q.SetDatabaseName(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->Autonomous()->DatabaseName());
    q.SQL.Add(QStringLiteral("/*PRG# %1*/ select nextval('erp_fin.sq_log_remessa_pagfor') as id").arg(programa));
    q.Open();
    ExecucaoRemessa = q.FieldByName(QStringLiteral("id"))->AsLargeInt();
    q.Close();
}

void RegistraLogRemessaPagfor(const QString &observacao, qint64 sequencialTituloPagar,
                              qint64 codigoFornecedor)
{
    TQuery q;
    q.SetDatabaseName(TDatabase::DatabaseByName(QStringLiteral("Data_Base"))->Autonomous()->DatabaseName());
    q.SQL.Add(QStringLiteral("/*PRG# %1*/ insert into erp_fin.log_remessa_pagfor").arg(ProgramaRemessa));
    q.SQL.Add(QStringLiteral("  (id_execucao, sequencial_titulo_pagar, codigo_fornecedor, observacao)"));
    q.SQL.Add(QStringLiteral("values (:ID_EXECUCAO, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :OBSERVACAO)"));
    q.ParamByName(QStringLiteral("ID_EXECUCAO"))->SetAsLargeInt(ExecucaoRemessa);
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsLargeInt(sequencialTituloPagar);
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsLargeInt(codigoFornecedor);
    q.ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(observacao);
    q.ExecSQL();
}

int ProblemasExecucaoRemessa()
{
    TQuery q;
    q.SQL.Add(QStringLiteral("/*PRG# %1*/ select count(*) as qtde from erp_fin.log_remessa_pagfor").arg(ProgramaRemessa));
    q.SQL.Add(QStringLiteral(" where id_execucao = :ID_EXECUCAO"));
    q.ParamByName(QStringLiteral("ID_EXECUCAO"))->SetAsLargeInt(ExecucaoRemessa);
    q.Open();
    return q.FieldByName(QStringLiteral("qtde"))->AsInteger();
}

void ValidaTamanhoLinhasRemessa(ParametrosRemessaPagamento &p)
{
    QFile f(ArquivoRemessa);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(ArquivoRemessa, f.errorString()));
    QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();  // the CR LF that ends the last record
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    ContagemRemessa c;
    c.valorGerado = p.ValorGerado;
    c.valorPagamento = p.ValorPagamento;
    c.registrosControle = p.RegistrosControle;
    c.registrosGerados = p.RegistrosGerados;
    c.quantidadeDetalhes = QuantidadeDetalhes;
    const int banco = p.Q_Pagamento->FieldByName(QStringLiteral("codigo_banco"))->AsInteger();
    const QString leiaute = p.Q_Pagamento->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
    for (const QString &m : VerificaLinhasRemessa(linhas, banco, leiaute, c)) {
        ErroRemessa = 1;
        bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Informacao, m);
    }
}


// ---- Steps of a run ----


namespace {
QString tag() { return QStringLiteral("/*PRG# %1*/").arg(ProgramaRemessa); }
}  // namespace

void AbreItensRemessa(ParametrosRemessaPagamento &p, const QStringList &linhasExtras,
                      const QList<QPair<QString, QString>> &outros)
{
    TQuery *q = p.Q_Arquivo;
    q->Close();
    q->SQL.SetText(p.SqlArquivo);
    for (const QString &l : linhasExtras)
        q->SQL.Add(l);
    if (TParam *par = q->Params.FindParam(QStringLiteral("sequencial_pagamento")))
        par->SetAsLargeInt(p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_pagamento"))->AsLargeInt());
    if (TParam *par = q->Params.FindParam(QStringLiteral("data_pagamento")))
        par->SetAsDateTime(p.Q_Pagamento->FieldByName(QStringLiteral("data_pagamento"))->AsDateTime());
    for (const auto &[nome, valor] : outros)
        q->ParamByName(nome)->SetAsString(valor);
    q->Open();
}

bool ValidarCnpjCpfRemessa()
{
    const QVariant v = RetornaConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    return !VarIsNull(v) && v.toInt() == 1;
}

QStringList ValidaItemComumRemessa(ParametrosRemessaPagamento &p, bool validarCnpjCpf)
{
    QStringList msgs;
    TQuery *item = p.Q_Arquivo;
    if (Trim(item->FieldByName(QStringLiteral("tipo"))->AsString()) != QLatin1String("D"))
        return msgs;
    TQuery q;
    q.SQL.Add(tag() + QStringLiteral(" select data_baixa from erp_fin.titulo_pagar"));
    q.SQL.Add(QStringLiteral(" where sequencial_titulo_pagar = :SEQUENCIAL_TITULO_PAGAR and data_baixa is not null"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsLargeInt(item->FieldByName(QStringLiteral("sequencial_titulo_pagar"))->AsLargeInt());
    q.Open();
    if (!q.IsEmpty())
        msgs << QStringLiteral("Título já está liquidado!");
    q.Close();
    if (!validarCnpjCpf)
        return msgs;
    q.SQL.Clear();
    q.SQL.Add(tag() + QStringLiteral(" select tipo_pessoa from erp_mat.fornecedor where codigo_fornecedor = :CODIGO_FORNECEDOR"));
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetAsLargeInt(item->FieldByName(QStringLiteral("codigo_fornecedor"))->AsLargeInt());
    q.Open();
    const QString tipoPessoa = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("tipo_pessoa"))->AsString();
    const QString documento = item->FieldByName(QStringLiteral("cgc_fornecedor"))->AsString();
    if (tipoPessoa == QLatin1String("F")) {
        p.CheckCPF1->SetCPF(documento);
        if (!p.CheckCPF1->Valido())
            msgs << QStringLiteral("CPF ") + documento + QStringLiteral(" está inválido!");
    } else {
        p.CheckCGC1->SetCGC(documento);
        if (!p.CheckCGC1->Valido())
            msgs << QStringLiteral("CNPJ ") + documento + QStringLiteral(" está inválido!");
    }
    return msgs;
}

void TestaProblemasRemessa(ParametrosRemessaPagamento &p)
{
    if (ProblemasExecucaoRemessa() == 0)
        return;
    ErroRemessa = 1;
    TF_Relatorio_Log_Remessa_Pagfor relatorio;
    relatorio.QRLabel2 = QStringLiteral("Empresa: ") + p.Q_Pagamento->FieldByName(QStringLiteral("razao_social_empresa"))->AsString();
    relatorio.QRLabel3 = QStringLiteral("Data Pagamento: ") +
                         FormatDateTime(QStringLiteral("dd/mm/yyyy"), p.Q_Pagamento->FieldByName(QStringLiteral("Data_Pagamento"))->AsDateTime());
    relatorio.QRLabel11 = QStringLiteral("Número Pagamento: ") +
                          p.Q_Pagamento->FieldByName(QStringLiteral("Sequencial_Pagamento"))->AsString();
    relatorio.Preview(ExecucaoRemessa);
    bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Informacao, QStringLiteral("Envio do arquivo cancelado !"));
    Abort();
}

QString EscolheArquivoRemessa(ParametrosRemessaPagamento &p, const QString &extensao, QString &nomePuro)
{
    const QString diretorio = p.Q_Parametro->IsEmpty()
                                  ? QString()
                                  : p.Q_Parametro->FieldByName(QStringLiteral("diretorio_arquivo_remessa"))->AsString();
    if (Trim(diretorio).isEmpty()) {
        bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Erro,
                                        QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"));
        Abort();
    }
    p.Q_Remessa->Close();
    p.Q_Remessa->ParamByName(QStringLiteral("data"))
        ->SetAsDateTime(p.Q_Pagamento->FieldByName(QStringLiteral("data_pagamento"))->AsDateTime());
    p.Q_Remessa->Open();
    const int remessa = p.Q_Remessa->FieldByName(QStringLiteral("remessa"))->AsInteger();
    nomePuro = NomePuroRemessa(bankfiles::agora().date(), remessa);
    // Folder and name joined as a path: a folder given without its closing separator is the
    // same folder.
    QString caminho = QDir(diretorio).filePath(nomePuro + extensao);
    // The name asked about is the one that will be written (upper case).
    while (QFileInfo::exists(CaminhoGravadoRemessa(caminho)) || QFileInfo(CaminhoGravadoRemessa(caminho)).isSymLink()) {
        bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Aviso,
                                        QStringLiteral("O arquivo ") + caminho +
                                            QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
        if (!p.OpenDialog1)
            Abort();
        p.OpenDialog1->FileName = caminho;
        if (!p.OpenDialog1->Execute())
            Abort();
        caminho = p.OpenDialog1->FileName;
        nomePuro = QFileInfo(caminho).completeBaseName();
    }
    return caminho;
}

namespace {

// The updates of step 13 on the open transaction. The batch is marked only while it is still
// approved: a second run of the same batch finds it marked and is refused.
void marcaLote(ParametrosRemessaPagamento &p, bool somenteContaDoLote, const QString &nomePuro)
{
    TQuery q;
    q.SQL.Add(tag() + QStringLiteral(" update erp_fin.parametro_pagamento_eletronico"));
    q.SQL.Add(QStringLiteral("    set sequencial_paga_eletronico = coalesce(sequencial_paga_eletronico, 0) + 1"));
    if (somenteContaDoLote) {
        q.SQL.Add(QStringLiteral("  where sequencial_conta_corrente = :SEQUENCIAL_CONTA_CORRENTE"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            ->SetAsLargeInt(p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_conta_corrente"))->AsLargeInt());
    }
    q.ExecSQL();
    const qint64 lote = p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_pagamento"))->AsLargeInt();
    q.SQL.Clear();
    q.SQL.Add(tag() + QStringLiteral(" update erp_fin.pagamento_eletronico set nome_arquivo = :NOME_ARQUIVO"));
    q.SQL.Add(QStringLiteral("  where sequencial_pagamento = :SEQUENCIAL_PAGAMENTO and situacao = 'A'"));
    q.ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(nomePuro);
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->SetAsLargeInt(lote);
    q.ExecSQL();
    if (q.RowsAffected() != 1)
        throw Exception(QStringLiteral("O pagamento eletrônico %1 não está mais aprovado: outra execução já o enviou. "
                                       "O arquivo desta execução não foi gerado.")
                            .arg(lote));
    q.SQL.Clear();
    q.SQL.Add(tag() + QStringLiteral(" update erp_fin.pagamento_eletronico set situacao = 'E'"));
    q.SQL.Add(QStringLiteral("  where sequencial_pagamento = :SEQUENCIAL_PAGAMENTO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"))->SetAsLargeInt(lote);
    q.ExecSQL();
}

}  // namespace

void MarcaRemessaEnviada(ParametrosRemessaPagamento &p, bool somenteContaDoLote, const QString &caminho,
                         const QString &nomePuro)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope transacao(db);
    marcaLote(p, somenteContaDoLote, nomePuro);
    transacao.Commit();
    bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Informacao,
                                    QStringLiteral("Arquivo ") + caminho + QStringLiteral(" gerado !"));
}

void ConcluiRemessa(ParametrosRemessaPagamento &p, bool somenteContaDoLote, ArquivoRemessaGravacao &arquivo,
                    const QString &nomePuro)
{
    arquivo.fecha();
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    {
        TTransactionScope transacao(db);
        marcaLote(p, somenteContaDoLote, nomePuro);
        arquivo.publica();
        try {
            transacao.Commit();
        } catch (...) {
            arquivo.retira();
            throw;
        }
    }
    ArquivoRemessa = arquivo.caminhoFinal();
    bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Informacao,
                                    QStringLiteral("Arquivo ") + arquivo.caminhoFinal() + QStringLiteral(" gerado !"));
}

// ---- The file of a run ----

void RelataFalhaGravacaoRemessa(ParametrosRemessaPagamento &p, const ArquivoRemessaGravacao &arquivo,
                                const QString &erro)
{
    bankfiles::interacao().mensagem(bankfiles::TipoMensagem::Erro,
                                    QStringLiteral("Erro ao gerar o arquivo %1:\r%2").arg(arquivo.caminhoFinal(), erro));
    if (!arquivo.falhouGravacao())
        ValidaTamanhoLinhasRemessa(p);
}

QString CaminhoGravadoRemessa(const QString &caminho)
{
    const QFileInfo info(caminho);
    return QDir(info.path()).filePath(info.fileName().toUpper());
}

namespace {

[[noreturn]] void falhaArquivo(const QString &acao, const QString &caminho, int erro)
{
    throw Exception(QStringLiteral("Erro %1 o arquivo %2: %3").arg(acao, caminho, QString::fromLocal8Bit(strerror(erro))));
}

// The mark of this class's temporary names: "." + the final name (upper case, as written) +
// ".erp-remessa-" + the six characters of mkstemp. Other programs writing into the bank's folder
// leave hidden files of their own ("." + name + six random characters is a common pattern): only
// names carrying the mark are ours to sweep.
const QString kMarcaTemporarioRemessa = QStringLiteral(".erp-remessa-");

bool nomeTemporarioRemessa(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^\\.[A-Z0-9_\\-][A-Z0-9_.\\-]*\\.erp-remessa-[A-Za-z0-9]{6}$"));
    return re.match(nome).hasMatch();
}

// Removes what a run that died while writing left in `pasta`: a temporary of ours that no run
// holds locked and that has not been written for a minute (a run that just created its file
// takes its lock at once).
void retiraSobrasRemessa(const QString &pasta)
{
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &nome : nomes) {
        if (!nomeTemporarioRemessa(nome))
            continue;
        const QByteArray caminho = QFile::encodeName(dir.filePath(nome));
        const int fd = ::open(caminho.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        const bool antiga = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::time(nullptr) - st.st_mtime >= 60;
        if (antiga && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(caminho.constData());
        ::close(fd);
    }
}

}  // namespace

ArquivoRemessaGravacao::ArquivoRemessaGravacao(const QString &caminhoFinal) : m_final(caminhoFinal)
{
    const QFileInfo info(caminhoFinal);
    retiraSobrasRemessa(info.path());
    // ".PG070300.REM.erp-remessa-a1B2c3": hidden, and not matched by "*.REM".
    QByteArray modelo = QFile::encodeName(QDir(info.path()).filePath(QStringLiteral(".") + info.fileName() +
                                                                      kMarcaTemporarioRemessa + QStringLiteral("XXXXXX")));
    m_fd = ::mkstemp(modelo.data());
    if (m_fd < 0)
        falhaArquivo(QStringLiteral("criando"), caminhoFinal, errno);
    ::flock(m_fd, LOCK_EX | LOCK_NB);  // ours while this run lives: not a leftover to remove
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(m_fd, 0666 & ~mascara);  // as a file created by open(); mkstemp gives 0600
    m_temporario = QFile::decodeName(modelo);
    ArquivoRemessa = m_temporario;
}

ArquivoRemessaGravacao::~ArquivoRemessaGravacao()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_publicado && !m_temporario.isEmpty())
        ::unlink(QFile::encodeName(m_temporario).constData());
}

void ArquivoRemessaGravacao::grava(const QString &registro)
{
    if (m_fd < 0)
        throw Exception(QStringLiteral("O arquivo %1 já foi fechado").arg(m_final));
    const QByteArray bytes = bankfiles::cnab::paraAnsiAproximado(registro) + "\r\n";
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_falhou = true;
            falhaArquivo(QStringLiteral("gravando"), m_final, n < 0 ? errno : ENOSPC);
        }
        feito += n;
    }
}

void ArquivoRemessaGravacao::fecha()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    m_fd = -1;
    // The data on the disk before the file can be given its name: a complete file or none.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int erro = errno;
        ::close(fd);
        m_falhou = true;
        falhaArquivo(QStringLiteral("gravando"), m_final, erro);
    }
    if (::close(fd) != 0) {
        m_falhou = true;
        falhaArquivo(QStringLiteral("fechando"), m_final, errno);
    }
}

void ArquivoRemessaGravacao::publica()
{
    fecha();
    const QByteArray temporario = QFile::encodeName(m_temporario), final = QFile::encodeName(m_final);
    // link() never replaces: an existing file of the final name makes it fail.
    if (::link(temporario.constData(), final.constData()) != 0) {
        const int erro = errno;
        if (erro == EEXIST)
            throw Exception(QStringLiteral("O arquivo %1 já existe no diretório: não foi substituído.").arg(m_final));
        falhaArquivo(QStringLiteral("nomeando"), m_final, erro);
    }
    m_publicado = true;
    ::unlink(temporario.constData());
    const int dir = ::open(QFile::encodeName(QFileInfo(m_final).path()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void ArquivoRemessaGravacao::retira()
{
    if (m_publicado)
        ::unlink(QFile::encodeName(m_final).constData());
    m_publicado = false;
    m_temporario.clear();
}
