#include "U_ERP_Exportacao.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "TDataSet.h"
#include "TDataSetModel.h"
#include "TField.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTime>
#include <QTreeView>
#include <QUrl>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

// ---- Reading a grid -----------------------------------------------------------------------------

namespace {

// The numeric part of a display format ("R$ #,##0.00;-#,##0.00" → "#,##0.00"): the first
// section's decimals and thousands grouping, written as a spreadsheet number format. Literal
// texts are left out, so a format that a spreadsheet would read differently cannot slip in.
QString FormatoNumero(const QString &displayFormat)
{
    const QString secao = displayFormat.section(QLatin1Char(';'), 0, 0);
    const qsizetype ponto = secao.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? secao : secao.left(ponto);
    const QString fracao = ponto < 0 ? QString() : secao.mid(ponto + 1);

    QString decimais;
    for (QChar c : fracao) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            decimais += c;
        else if (!decimais.isEmpty())
            break;
    }
    const auto zeros = inteira.count(QLatin1Char('0'));
    const bool temDigito = zeros > 0 || inteira.contains(QLatin1Char('#')) || !decimais.isEmpty();
    if (!temDigito)
        return {};
    QString formato = inteira.contains(QLatin1Char(',')) ? QStringLiteral("#,##") : QString();
    formato += zeros > 0 ? QString(zeros, QLatin1Char('0')) : QStringLiteral("#");
    if (!decimais.isEmpty())
        formato += QLatin1Char('.') + decimais;
    return formato;
}

TCelulaExportacao CelulaDoCampo(const TDataSet *dataSet, int linha, const TField *campo)
{
    const TFieldType tipo = campo->DataType();
    const bool tipado = IsNumericType(tipo) || IsDateTimeType(tipo) || tipo == ftBoolean;
    if (campo->OnGetText || !tipado) {
        const QString texto = dataSet->DisplayTextAt(linha, campo);
        return {texto.isEmpty() ? QVariant() : QVariant(texto), {}};
    }
    const QVariant valor = dataSet->ValueAt(linha, campo);
    if (!valor.isValid() || valor.isNull())
        return {};
    if (IsIntegerType(tipo))
        return {valor.toLongLong(), FormatoNumero(campo->DisplayFormat())};
    if (IsFloatType(tipo)) {
        QString formato = FormatoNumero(campo->DisplayFormat());
        if (formato.isEmpty() && tipo == ftCurrency)
            formato = QStringLiteral("#,##0.00");
        return {valor.toDouble(), formato};
    }
    if (tipo == ftBoolean)
        return {valor.toBool(), {}};
    const QDateTime momento = valor.toDateTime();
    if (tipo == ftDate)
        return {momento.date(), {}};
    if (tipo == ftTime)
        return {momento.time(), {}};
    if (momento.time() == QTime(0, 0))
        return {momento.date(), {}};
    return {momento, {}};
}

}  // namespace

TGradeView::TGradeView(const QAbstractItemModel *model) : m_model(model)
{
    const int colunas = m_model ? m_model->columnCount() : 0;
    for (int c = 0; c < colunas; ++c)
        m_colunas << c;
}

TGradeView::TGradeView(const QAbstractItemView *view) : m_model(view ? view->model() : nullptr)
{
    if (!m_model)
        return;
    const QHeaderView *cabecalho = nullptr;
    if (auto *tabela = qobject_cast<const QTableView *>(view))
        cabecalho = tabela->horizontalHeader();
    else if (auto *arvore = qobject_cast<const QTreeView *>(view))
        cabecalho = arvore->header();
    const int colunas = m_model->columnCount();
    if (!cabecalho || cabecalho->count() != colunas) {
        for (int c = 0; c < colunas; ++c)
            m_colunas << c;
        return;
    }
    for (int visual = 0; visual < colunas; ++visual) {
        const int logica = cabecalho->logicalIndex(visual);
        if (logica >= 0 && !cabecalho->isSectionHidden(logica))
            m_colunas << logica;
    }
}

int TGradeView::Colunas() const { return int(m_colunas.size()); }

QString TGradeView::Titulo(int coluna) const
{
    return m_model->headerData(m_colunas.at(coluna), Qt::Horizontal, Qt::DisplayRole).toString();
}

int TGradeView::Linhas() const { return m_model ? m_model->rowCount() : 0; }

TCelulaExportacao TGradeView::Celula(int linha, int coluna) const
{
    const QModelIndex indice = m_model->index(linha, m_colunas.at(coluna));
    QModelIndex origem = indice;
    const QAbstractItemModel *modelo = m_model;
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(modelo)) {
        origem = proxy->mapToSource(origem);
        modelo = proxy->sourceModel();
    }
    if (auto *dados = qobject_cast<const TDataSetModel *>(modelo)) {
        const TField *campo = dados->FieldAt(origem.column());
        if (campo && campo->DataSet())
            return CelulaDoCampo(campo->DataSet(), origem.row(), campo);
        return {};
    }
    const QVariant valor = indice.data(Qt::DisplayRole);
    if (!valor.isValid() || valor.isNull())
        return {};
    return {valor, {}};
}

// ---- Asking for the file ------------------------------------------------------------------------

QString SelecionaArquivoExportacao()
{
    TSaveDialog dialogo;
    dialogo.Title = QStringLiteral("Exportar dados do grid");
    dialogo.Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    dialogo.DefaultExt = QStringLiteral("xlsx");
    if (!dialogo.Execute())
        return {};
    const QString arquivo = dialogo.FileName;
    if (QFileInfo::exists(arquivo) &&
        MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), mtConfirmation,
                   mbYesNo) != mrYes)
        return {};
    return arquivo;
}

// ---- Writing --------------------------------------------------------------------------------------

namespace {

const QString kFormatoData = QStringLiteral("dd/mm/yyyy");
const QString kFormatoDataHora = QStringLiteral("dd/mm/yyyy hh:mm:ss");
const QString kFormatoHora = QStringLiteral("hh:mm:ss");
constexpr int kMaximoTexto = 32767;  // characters of one cell

class Planilha {
public:
    explicit Planilha(const QString &arquivo)
        : m_arquivo(arquivo), m_nome(QFile::encodeName(arquivo))
    {
        m_workbook = workbook_new(m_nome.constData());
        if (!m_workbook)
            Falha(LXW_ERROR_MEMORY_MALLOC_FAILED);
        m_sheet = workbook_add_worksheet(m_workbook, "Planilha1");
        if (!m_sheet)
            Falha(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    ~Planilha()
    {
        if (m_workbook)
            lxw_workbook_free(m_workbook);
    }
    Planilha(const Planilha &) = delete;
    Planilha &operator=(const Planilha &) = delete;

    void Titulo(int coluna, const QString &titulo)
    {
        if (!m_negrito) {
            m_negrito = workbook_add_format(m_workbook);
            format_set_bold(m_negrito);
        }
        Texto(0, coluna, titulo, m_negrito);
    }

    void Celula(int linha, int coluna, const TCelulaExportacao &celula)
    {
        const QVariant &v = celula.Valor;
        if (!v.isValid() || v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::QString:
            Texto(linha, coluna, v.toString(), nullptr);
            return;
        case QMetaType::Bool:
            Verifica(worksheet_write_boolean(m_sheet, lxw_row_t(linha), lxw_col_t(coluna),
                                             v.toBool(), nullptr));
            Largura(coluna, 5);
            return;
        case QMetaType::QDate:
            Momento(linha, coluna, v.toDate(), QTime(), kFormatoData);
            return;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            Momento(linha, coluna, dt.date(), dt.time(), kFormatoDataHora);
            return;
        }
        case QMetaType::QTime:
            Momento(linha, coluna, QDate(), v.toTime(), kFormatoHora);
            return;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::Long: case QMetaType::ULong: case QMetaType::Double:
        case QMetaType::Float:
            Numero(linha, coluna, v.toDouble(), celula.Formato);
            return;
        default:
            Texto(linha, coluna, v.toString(), nullptr);
            return;
        }
    }

    void Fecha()
    {
        for (auto it = m_larguras.cbegin(); it != m_larguras.cend(); ++it)
            Verifica(worksheet_set_column(m_sheet, lxw_col_t(it.key()), lxw_col_t(it.key()),
                                          std::min(it.value() + 2, 80), nullptr));
        lxw_workbook *workbook = m_workbook;
        m_workbook = nullptr;  // workbook_close frees it, failing or not
        const lxw_error erro = workbook_close(workbook);
        if (erro != LXW_NO_ERROR) {
            QFile::remove(m_arquivo);
            Falha(erro);
        }
    }

private:
    [[noreturn]] void Falha(lxw_error erro) const
    {
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(m_arquivo, QString::fromUtf8(lxw_strerror(erro))));
    }
    void Verifica(lxw_error erro) const
    {
        if (erro != LXW_NO_ERROR)
            Falha(erro);
    }
    void Largura(int coluna, qsizetype caracteres)
    {
        int &largura = m_larguras[coluna];
        largura = std::max(largura, int(std::min<qsizetype>(caracteres, 1000)));
    }
    lxw_format *Formato(const QString &formato)
    {
        lxw_format *&f = m_formatos[formato];
        if (!f) {
            f = workbook_add_format(m_workbook);
            format_set_num_format(f, formato.toUtf8().constData());
        }
        return f;
    }

    void Texto(int linha, int coluna, QString texto, lxw_format *formato)
    {
        if (texto.size() > kMaximoTexto) {
            texto.truncate(kMaximoTexto);
            if (texto.back().isHighSurrogate())
                texto.chop(1);
        }
        Verifica(worksheet_write_string(m_sheet, lxw_row_t(linha), lxw_col_t(coluna),
                                        texto.toUtf8().constData(), formato));
        Largura(coluna, texto.size());
    }

    void Numero(int linha, int coluna, double valor, const QString &formato)
    {
        if (!std::isfinite(valor)) {
            Texto(linha, coluna, QString::number(valor), nullptr);
            return;
        }
        Verifica(worksheet_write_number(m_sheet, lxw_row_t(linha), lxw_col_t(coluna), valor,
                                        formato.isEmpty() ? nullptr : Formato(formato)));
        Largura(coluna, QString::number(valor, 'f', formato.isEmpty() ? 0 : 2).size() + 3);
    }

    // A date before 1900 has no spreadsheet date: it is written as its text.
    void Momento(int linha, int coluna, const QDate &data, const QTime &hora,
                 const QString &formato)
    {
        if (data.isValid() && data.year() < 1900) {
            const QString texto = hora.isValid() && formato == kFormatoDataHora
                                      ? QDateTime(data, hora).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                      : data.toString(QStringLiteral("dd/MM/yyyy"));
            Texto(linha, coluna, texto, nullptr);
            return;
        }
        lxw_datetime dt{};
        if (data.isValid()) {
            dt.year = data.year();
            dt.month = data.month();
            dt.day = data.day();
        }
        if (hora.isValid()) {
            dt.hour = hora.hour();
            dt.min = hora.minute();
            dt.sec = hora.second() + hora.msec() / 1000.0;
        }
        Verifica(worksheet_write_datetime(m_sheet, lxw_row_t(linha), lxw_col_t(coluna), &dt,
                                          Formato(formato)));
        Largura(coluna, formato.size());
    }

    QString m_arquivo;
    QByteArray m_nome;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_negrito = nullptr;
    QHash<QString, lxw_format *> m_formatos;
    QHash<int, int> m_larguras;
};

}  // namespace

void GravaPlanilhaXLSX(const TGradeExportacao &grade, const QString &arquivo)
{
    const int colunas = grade.Colunas();
    const int linhas = grade.Linhas();
    if (colunas > LXW_COL_MAX || qint64(linhas) + 1 > qint64(LXW_ROW_MAX))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: o grid tem %2 linhas "
                                       "e %3 colunas, mais do que uma planilha comporta.")
                            .arg(arquivo)
                            .arg(linhas)
                            .arg(colunas));
    Planilha planilha(arquivo);
    for (int c = 0; c < colunas; ++c)
        planilha.Titulo(c, grade.Titulo(c));
    for (int l = 0; l < linhas; ++l) {
        for (int c = 0; c < colunas; ++c)
            planilha.Celula(l + 1, c, grade.Celula(l, c));
    }
    planilha.Fecha();
}

namespace {

QString &ProgramaOffice()
{
    static QString programa = QStringLiteral("soffice");
    return programa;
}

// The first bytes of every Excel 97 workbook: the compound-document signature.
const QByteArray kAssinaturaXls = QByteArray::fromHex("d0cf11e0a1b11ae1");

}  // namespace

void DefineProgramaOfficeExportacao(const QString &programa)
{
    ProgramaOffice() = programa.isEmpty() ? QStringLiteral("soffice") : programa;
}

void GravaPlanilhaXLS(const TGradeExportacao &grade, const QString &arquivo)
{
    const auto falha = [&arquivo](const QString &motivo) {
        return Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, motivo));
    };
    const QString nomePrograma = ProgramaOffice();
    const QString programa = nomePrograma.contains(QLatin1Char('/'))
                                 ? (QFileInfo(nomePrograma).isExecutable() ? nomePrograma : QString())
                                 : QStandardPaths::findExecutable(nomePrograma);
    if (programa.isEmpty())
        throw falha(QStringLiteral("o formato XLS é convertido pelo LibreOffice (%1), que não foi encontrado "
                                   "neste computador. Instale o LibreOffice ou salve a planilha com a "
                                   "extensão .xlsx.")
                        .arg(nomePrograma));
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw falha(QStringLiteral("não há pasta temporária para a conversão (%1).").arg(pasta.errorString()));
    const QString xlsx = pasta.filePath(QStringLiteral("planilha.xlsx"));
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    GravaPlanilhaXLSX(grade, xlsx);
    if (!QDir().mkpath(saida))
        throw falha(QStringLiteral("não há pasta temporária para a conversão."));

    QProcess office;
    office.setProgram(programa);
    office.setArguments({QStringLiteral("-env:UserInstallation=") +
                             QUrl::fromLocalFile(pasta.filePath(QStringLiteral("perfil"))).toString(),
                         QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                         QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"),
                         QStringLiteral("xls:MS Excel 97"), QStringLiteral("--outdir"), saida, xlsx});
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start();
    if (!office.waitForStarted(30000))
        throw falha(QStringLiteral("o LibreOffice (%1) não pôde ser iniciado: %2").arg(programa, office.errorString()));
    if (!office.waitForFinished(180000)) {
        office.kill();
        office.waitForFinished(5000);
        throw falha(QStringLiteral("o LibreOffice não converteu a planilha para o formato XLS a tempo."));
    }
    const QString mensagens = QString::fromLocal8Bit(office.readAll()).trimmed();
    QFile convertido(QDir(saida).filePath(QStringLiteral("planilha.xls")));
    QByteArray dados;
    if (convertido.open(QIODevice::ReadOnly))
        dados = convertido.readAll();
    if (!dados.startsWith(kAssinaturaXls))
        throw falha(QStringLiteral("o LibreOffice não converteu a planilha para o formato XLS%1")
                        .arg(mensagens.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + mensagens));
    QSaveFile destino(arquivo);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(dados) != dados.size() || !destino.commit())
        throw falha(destino.errorString());
}

void ExportaGridExcel(const TGradeExportacao &grade)
{
    const QString arquivo = SelecionaArquivoExportacao();
    if (arquivo.isEmpty())
        return;
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    if (extensao == QLatin1String("XLS"))
        GravaPlanilhaXLS(grade, arquivo);
    else if (extensao == QLatin1String("XLSX"))
        GravaPlanilhaXLSX(grade, arquivo);
    else
        throw Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    MessageDlg(QStringLiteral("Exportação do grid concluída."), mtInformation, {mbOK});
}

void ExportaGridExcel(const QAbstractItemView *grid)
{
    ExportaGridExcel(TGradeView(grid));
}
